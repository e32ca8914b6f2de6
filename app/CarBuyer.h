#pragma once

#include "game/economy/CarOwnership.h"

namespace app {

// The computer buyer's part in the car shop and the new-car offer. Cars are numbered in order
// of speed (every car bought or won is faster than the one before it, content/cars.json), so
// the fastest car owned is the highest number owned.
namespace CarBuyer {

enum class ShopStep {
    None,           // nothing to do in the shop
    ChooseFastest,  // an owned car is faster than the one driven: drive it
    RandomUnlock,   // buy a random shop car
};

// What the buyer wants from the shop now. It buys a car only once the upgrades that make the
// car faster are all bought (`speedUpgradesMaxed`): until then they are the better buy. It
// stops drawing once no car left in the shop is faster than the fastest it owns.
[[nodiscard]] ShopStep NextShopStep(const game::CarsOwned& owned, int selectedCar, int coins, int price,
                                    bool speedUpgradesMaxed);
// The fastest car owned.
[[nodiscard]] int FastestOwned(const game::CarsOwned& owned);
// Whether the offered car is worth a claim: it is faster than the car driven.
[[nodiscard]] bool TakesOffer(int offeredCar, int selectedCar);

}  // namespace CarBuyer
}  // namespace app
