#pragma once

#include <array>
#include <functional>

#include "game/session/GameManager.h"

namespace game {

class Profile;

inline constexpr int kCarCount = GameManager::kCarCount;
// Cars 0..5 are the shop's; 6..11 are won from bosses.
inline constexpr int kLastShopCar = 5;
inline constexpr int kFirstBossCar = 6;

// Which of the twelve cars the player owns, by index.
using CarsOwned = std::array<bool, kCarCount>;

// What the profile's "carLocked_" keys say.
[[nodiscard]] CarsOwned CarsOwnedBy(const Profile& profile);

// An integer drawn uniformly from [minInclusive, maxExclusive); the game's seeded generator in
// play, a script in tests.
using DrawFunction = std::function<int(int minInclusive, int maxExclusive)>;

}  // namespace game
