/*
 * Builds the ownership array from one stored flag per car. Despite the key's name, 1 means owned,
 * as BuyCar writes it; any other value leaves the car not owned.
 */
#include "game/economy/CarOwnership.h"

#include "engine/storage/KeyValueStore.h"
#include "game/profile/Profile.h"

namespace game {

CarsOwned CarsOwnedBy(const Profile& profile) {
    CarsOwned owned{};
    for (int n = 0; n < kCarCount; ++n) {
        owned[static_cast<size_t>(n)] = profile.Store().GetInt(Profile::CarLockedKey(n)) == 1;
    }
    return owned;
}

}  // namespace game
