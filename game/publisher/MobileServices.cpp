/*
 * Keeps one count of starts for the whole process; a count above zero means started.
 */
#include "game/publisher/MobileServices.h"

namespace game {
namespace {
int gInitializeCount = 0;
}  // namespace

bool MobileServices::IsInitialized() { return gInitializeCount > 0; }
void MobileServices::Initialize() { ++gInitializeCount; }
int MobileServices::InitializeCount() { return gInitializeCount; }

}  // namespace game
