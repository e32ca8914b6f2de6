/*
 * Chooses the service that Instance returns: the installed one, or else a local one built on first
 * use, which by default has no advert ready.
 */
#include "game/publisher/PBAdvertisementManager.h"

#include <utility>

#include "game/publisher/LocalAdvertisementManager.h"

namespace game {
namespace {
PBAdvertisementManager* gInstalled = nullptr;
}  // namespace

PBAdvertisementManager& PBAdvertisementManager::Instance() {
    static LocalAdvertisementManager local;
    return gInstalled ? *gInstalled : local;
}

PBAdvertisementManager* PBAdvertisementManager::Install(PBAdvertisementManager* manager) {
    return std::exchange(gInstalled, manager);
}

}  // namespace game
