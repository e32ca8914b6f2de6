/*
 * Tests the draw for a locked car and the profile change that completes a purchase. The lottery
 * takes the owned cars, the coins, the price and a draw function; Start returns a shuffled order
 * with its winner and refuses another draw until Finish. Passing in the draw function lets the
 * rule tests use a fixed one and the fairness test a seeded generator.
 */
#include "game/economy/CarLottery.h"

#include <array>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/RandomGenerator.h"
#include "game/economy/ProfileExchange.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game {
namespace {

CarsOwned OwnedExcept(std::initializer_list<int> locked) {
    CarsOwned owned;
    owned.fill(true);
    for (int car : locked) owned[static_cast<size_t>(car)] = false;
    return owned;
}

int DrawLowest(int minInclusive, int /*maxExclusive*/) { return minInclusive; }

TEST(CarLotteryTest, OnlyLockedShopCarsAreCandidates) {
    EXPECT_EQ(CarLottery::Candidates(OwnedExcept({3, 9})), std::vector<int>{3});
    EXPECT_EQ(CarLottery::Candidates(OwnedExcept({1, 2, 5})), (std::vector<int>{1, 2, 5}));
    // Boss cars are never sold, locked or not.
    EXPECT_TRUE(CarLottery::Candidates(OwnedExcept({6, 7, 8, 9, 10, 11})).empty());
    // Coins are plentiful here, so only the lack of a candidate can cause the refusal.
    EXPECT_FALSE(CarLottery::CanBuy(OwnedExcept({6, 11}), 100000, 1000));
}

TEST(CarLotteryTest, PriceMustBeCoveredToPress) {
    const CarsOwned owned = OwnedExcept({4});
    EXPECT_FALSE(CarLottery::CanBuy(owned, 999, 1000));
    EXPECT_TRUE(CarLottery::CanBuy(owned, 999 + 100, 1000));
    CarLottery lottery;
    EXPECT_FALSE(lottery.Start(owned, 999, 1000, DrawLowest).has_value());
    EXPECT_FALSE(lottery.Running());
}

TEST(CarLotteryTest, OneCandidateWinsAndASecondPressWaitsForTheFlash) {
    CarLottery lottery;
    const auto draw = lottery.Start(OwnedExcept({2}), 5000, 1000, DrawLowest);
    ASSERT_TRUE(draw.has_value());
    EXPECT_EQ(draw->order, std::vector<int>{2});
    EXPECT_EQ(draw->winner, 2);
    EXPECT_TRUE(lottery.Running());
    // Cars 2 and 3 are locked and the coins suffice, so the running draw alone blocks this press.
    EXPECT_FALSE(lottery.Start(OwnedExcept({2, 3}), 5000, 1000, DrawLowest).has_value());
    lottery.Finish();
    EXPECT_TRUE(lottery.Start(OwnedExcept({3}), 5000, 1000, DrawLowest).has_value());
}

TEST(CarLotteryTest, EveryCandidateCanWinAboutEquallyOften) {
    engine::RandomGenerator random;
    // A fixed seed gives the same draws on every run, so the bounds below cannot fail by chance
    // now and then.
    random.InitState(12345);
    const DrawFunction draw = [&random](int lo, int hi) { return random.Range(lo, hi); };
    const std::vector<int> candidates{0, 1, 2, 3, 4, 5};
    std::map<int, int> wins;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const std::vector<int> order = CarLottery::Shuffle(candidates, draw);
        ASSERT_EQ(order.size(), candidates.size());
        // The last entry of the shuffled order counts as the winner, so fairness is measured at
        // that position alone.
        ++wins[order.back()];
    }
    // Each should win 1000 times; ±20 % is far outside the spread of a fair draw (±~3 σ is ±9 %)
    // and far inside that of a biased one (a shuffle that never leaves an entry in place gives
    // the last candidate no wins at all).
    for (int car : candidates) {
        EXPECT_GT(wins[car], 800) << "car " << car;
        EXPECT_LT(wins[car], 1200) << "car " << car;
    }
}

class CarPurchaseTest : public test::EconomyTest {};

TEST_F(CarPurchaseTest, CoinsCarAndSelectionLandTogether) {
    profile.SetTotalCoin(1500);
    // The middle argument is the balance to leave, not the price: 1500 coins become 500, where a
    // price of 500 would have left 1000.
    BuyCar(profile, 500, 4);
    EXPECT_EQ(profile.TotalCoin(), 500);
    EXPECT_EQ(profile.SelectedCarIndex(), 4);
    EXPECT_TRUE(CarsOwnedBy(profile)[4]);
    EXPECT_TRUE(CarsOwnedBy(profile)[0]);
    EXPECT_FALSE(CarsOwnedBy(profile)[3]);
}

}  // namespace
}  // namespace game
