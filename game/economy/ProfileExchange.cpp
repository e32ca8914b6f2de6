/*
 * Each function gathers the rows of one exchange in a local array and hands them to the store in a
 * single SetAll call, so the coins are not written apart from what they pay for. Balances arrive
 * already computed: nothing here checks a price, a level or an index, so the caller must have done
 * so.
 */
#include "game/economy/ProfileExchange.h"

#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/profile/Profile.h"

namespace game {

void BuyCar(Profile& profile, int totalCoinAfter, int carIndex) {
    // Held in a local so the key's text lives until SetAll has returned.
    const std::string carKey = Profile::CarLockedKey(carIndex);
    const engine::KeyValueStore::Write writes[] = {{Profile::Row(Profile::Id::TotalCoin).key, totalCoinAfter},
                                                   {carKey, 1},
                                                   {Profile::Row(Profile::Id::SelectedCarIndex).key, carIndex}};
    profile.Store().SetAll(writes);
}

void BuyUpgrade(Profile& profile, int totalCoinAfter, Profile::Id level, int levelAfter) {
    const engine::KeyValueStore::Write writes[] = {{Profile::Row(Profile::Id::TotalCoin).key, totalCoinAfter},
                                                   {Profile::Row(level).key, levelAfter}};
    profile.Store().SetAll(writes);
}

void BankOfflineEarnings(Profile& profile, int totalCoinAfter, std::string_view lastLogin) {
    const engine::KeyValueStore::Write writes[] = {{Profile::Row(Profile::Id::TotalCoin).key, totalCoinAfter},
                                                   {Profile::Row(Profile::Id::LastLogin).key, lastLogin}};
    profile.Store().SetAll(writes);
}

}  // namespace game
