/*
 * Checks CarBuyer's decisions by passing plain values to its static functions. A table of owned
 * cars, coins and upgrade state covers the next shop step, and pairs of cars cover offers. A
 * higher index stands for a faster car: 0 to 5 are shop cars, 6 and 7 boss cars.
 */
#include "app/CarBuyer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace app {
namespace {

// Cars not listed stay unowned; indices are not checked, so they must fit CarsOwned.
game::CarsOwned Owning(std::initializer_list<int> cars) {
    game::CarsOwned owned{};
    for (int car : cars) owned[static_cast<size_t>(car)] = true;
    return owned;
}

TEST(CarBuyer, ShopStepFollowsWhatIsOwnedAffordableAndMaxed) {
    using enum CarBuyer::ShopStep;
    struct Case {
        std::string what;
        game::CarsOwned owned;
        int selected;
        int coins;
        bool maxed;
        CarBuyer::ShopStep step;
    };
    const Case cases[] = {
        {"upgrades still to buy come first", Owning({0}), 0, 5000, false, None},
        {"maxed and the price in hand: a random car", Owning({0}), 0, 1000, true, RandomUnlock},
        {"maxed, a coin short", Owning({0}), 0, 999, true, None},
        {"every shop car owned: nothing left to draw", Owning({0, 1, 2, 3, 4, 5}), 5, 9000, true, None},
        {"a boss car is faster than anything the shop holds", Owning({0, 6}), 6, 9000, true, None},
        {"the fastest shop car owned: the other draws are slower", Owning({0, 5}), 5, 9000, true, None},
        {"a faster car still in the shop", Owning({0, 1, 2, 4}), 4, 1000, true, RandomUnlock},
        {"the draw handed a slower car: drive the fastest", Owning({0, 2, 4}), 2, 0, false, ChooseFastest},
        {"the fastest is driven already", Owning({0, 2, 4}), 4, 0, true, None},
        {"a won boss car beats every shop car", Owning({0, 3, 7}), 3, 5000, true, ChooseFastest},
    };
    // The price is 1000 in every row, so 999 coins fall one short and 1000 are just enough.
    for (const Case& c : cases) {
        EXPECT_EQ(CarBuyer::NextShopStep(c.owned, c.selected, c.coins, 1000, c.maxed), c.step) << c.what;
    }
    // Gaps in ownership must not end the search: with 0, 5 and 11 owned the answer is 11.
    EXPECT_EQ(CarBuyer::FastestOwned(Owning({0})), 0);
    EXPECT_EQ(CarBuyer::FastestOwned(Owning({0, 5, 11})), 11);
}

TEST(CarBuyer, ClaimsOnlyAFasterCar) {
    // The offered car comes first, the one to beat second; a tie is refused.
    EXPECT_TRUE(CarBuyer::TakesOffer(6, 0));
    EXPECT_TRUE(CarBuyer::TakesOffer(7, 6));
    EXPECT_FALSE(CarBuyer::TakesOffer(2, 6)) << "a shop car offered after a boss car was won";
    EXPECT_FALSE(CarBuyer::TakesOffer(4, 4));
}

}  // namespace
}  // namespace app
