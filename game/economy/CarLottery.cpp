#include "game/economy/CarLottery.h"

#include <utility>

namespace game {

std::vector<int> CarLottery::Candidates(const CarsOwned& owned) {
    std::vector<int> candidates;
    for (int car = 0; car <= kLastShopCar; ++car) {
        if (!owned[static_cast<size_t>(car)]) candidates.push_back(car);
    }
    return candidates;
}

bool CarLottery::CanBuy(const CarsOwned& owned, int coins, int price) {
    return coins >= price && !Candidates(owned).empty();
}

std::vector<int> CarLottery::Shuffle(std::vector<int> candidates, const DrawFunction& draw) {
    // r from 0..i inclusive: drawing from 0..i−1 instead would never leave an entry where it
    // is, and the first candidate could never end last and win.
    for (size_t i = candidates.size(); i-- > 1;) {
        const auto r = static_cast<size_t>(draw(0, static_cast<int>(i) + 1));
        std::swap(candidates[i], candidates[r]);
    }
    return candidates;
}

std::optional<CarLottery::Draw> CarLottery::Start(const CarsOwned& owned, int coins, int price,
                                                  const DrawFunction& draw) {
    if (running_ || !CanBuy(owned, coins, price)) return std::nullopt;
    Draw result;
    result.order = Shuffle(Candidates(owned), draw);
    result.winner = result.order.back();
    running_ = true;
    return result;
}

}  // namespace game
