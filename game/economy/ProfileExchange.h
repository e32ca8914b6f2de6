#pragma once

#include <string_view>

#include "game/profile/Profile.h"

namespace game {

// Exchanges that must never be seen half done, each written as one store transaction:
// the shop's (or an advert's) coins for a car, which becomes the player's car;
void BuyCar(Profile& profile, int totalCoinAfter, int carIndex);
// an upgrade's price for its next level (`level` the kind's row);
void BuyUpgrade(Profile& profile, int totalCoinAfter, Profile::Id level, int levelAfter);
// the offline payout and the visit it closes.
void BankOfflineEarnings(Profile& profile, int totalCoinAfter, std::string_view lastLogin);

}  // namespace game
