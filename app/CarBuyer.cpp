#include "app/CarBuyer.h"

#include <vector>

#include "game/economy/CarLottery.h"

namespace app::CarBuyer {

int FastestOwned(const game::CarsOwned& owned) {
    for (int car = static_cast<int>(owned.size()) - 1; car > 0; --car) {
        if (owned[static_cast<size_t>(car)]) return car;
    }
    return 0;
}

ShopStep NextShopStep(const game::CarsOwned& owned, int selectedCar, int coins, int price, bool speedUpgradesMaxed) {
    const int fastest = FastestOwned(owned);
    if (fastest > selectedCar) return ShopStep::ChooseFastest;
    // A draw can only help while the fastest car the shop still holds beats the fastest owned.
    const std::vector<int> candidates = game::CarLottery::Candidates(owned);
    const bool fasterToDraw = !candidates.empty() && candidates.back() > fastest;
    if (speedUpgradesMaxed && fasterToDraw && game::CarLottery::CanBuy(owned, coins, price)) {
        return ShopStep::RandomUnlock;
    }
    return ShopStep::None;
}

bool TakesOffer(int offeredCar, int selectedCar) { return offeredCar > selectedCar; }

}  // namespace app::CarBuyer
