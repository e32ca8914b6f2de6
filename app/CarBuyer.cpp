#include "app/CarBuyer.h"

#include "game/economy/CarLottery.h"

namespace app::CarBuyer {

int FastestOwned(const game::CarsOwned& owned) {
    for (int car = static_cast<int>(owned.size()) - 1; car > 0; --car) {
        if (owned[static_cast<size_t>(car)]) return car;
    }
    return 0;
}

ShopStep NextShopStep(const game::CarsOwned& owned, int selectedCar, int coins, int price, bool speedUpgradesMaxed) {
    if (FastestOwned(owned) > selectedCar) return ShopStep::ChooseFastest;
    if (speedUpgradesMaxed && game::CarLottery::CanBuy(owned, coins, price)) return ShopStep::RandomUnlock;
    return ShopStep::None;
}

bool TakesOffer(int offeredCar, int selectedCar) { return offeredCar > selectedCar; }

}  // namespace app::CarBuyer
