/*
 * Picks the car to offer after a win from the level just won, its place in the boss cycle and the
 * cars already owned. Both random draws go through one helper, which returns 0 without drawing
 * when the range holds nothing left to win.
 */
#include "game/economy/NewCarOffer.h"

#include <vector>

namespace game {
namespace {

// The level of a boss cycle that offers a shop car, counted from the boss level before it.
constexpr int kShopCarLevelInCycle = 3;
constexpr int kBossCarsInTurn = kCarCount - kFirstBossCar;

int RandomNotOwned(int first, int last, const CarsOwned& owned, const DrawFunction& draw) {
    std::vector<int> candidates;
    for (int car = first; car <= last; ++car) {
        if (!owned[static_cast<size_t>(car)]) candidates.push_back(car);
    }
    if (candidates.empty()) return 0;
    return candidates[static_cast<size_t>(draw(0, static_cast<int>(candidates.size())))];
}

}  // namespace

int NewCarToOffer(int level, int bossSpacing, const CarsOwned& owned, const DrawFunction& draw) {
    if (bossSpacing <= 0) return 0;
    const int won = level - 1;
    if (won % bossSpacing == kShopCarLevelInCycle && level > bossSpacing) {
        return RandomNotOwned(0, kLastShopCar, owned, draw);
    }
    if (won % bossSpacing != 0) return 0;
    // With a spacing of 5, level 6 means level 5 was won, so k = 1 offers car 6; level 11 offers
    // car 7. If that car is already owned, the loop finds no match and the random draw below
    // decides.
    for (int k = 1; k <= kBossCarsInTurn; ++k) {
        const int car = kFirstBossCar - 1 + k;
        if (level == k * bossSpacing + 1 && !owned[static_cast<size_t>(car)]) return car;
    }
    return RandomNotOwned(kFirstBossCar, kCarCount - 1, owned, draw);
}

}  // namespace game
