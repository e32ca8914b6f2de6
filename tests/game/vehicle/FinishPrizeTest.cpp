#include <gtest/gtest.h>

#include "tests/game/vehicle/FinishScene.h"

namespace game::test {
namespace {

class FinishPrizeTest : public FinishScene {};

struct PrizeCase {
    const char* name;
    int lastKmh;
    int lineIndex;  // into the strip's x1..x5, −1 = stopped short of the row
    int levelMoney;
    int lastMultiplier;
};

// The rest-and-pay rule on a winner that has rolled to a stop.
TEST_F(FinishPrizeTest, AtRestThePrizeIsTheTensOfTheFinishSpeedTimesTheLastLine) {
    // The strip's lines are x1..x5; a far line of x40000 shows the upper bound.
    lines.push_back({90.0f, 40000});
    const PrizeCase cases[] = {
        {"x4 at 187 km/h", 187, 3, 18 * 4, 4},
        {"no line at 187 km/h: ten on top", 187, -1, 18 + 10, 0},
        {"x1 at 45 km/h is raised to the floor", 45, 0, 10, 1},
        {"remainder dropped, not rounded", 199, 1, 19 * 2, 2},
        {"exactly the floor", 50, 1, 10, 2},
        {"no line at a standstill", 0, -1, 10, 0},
        {"held at the ceiling", 300, 5, 999999, 40000},
    };
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        TheRace().state = GameState::Victory;
        car().lastKmh = c.lastKmh;
        if (c.lineIndex >= 0) car().lastFinishCollider = &prizeLine(static_cast<size_t>(c.lineIndex));
        Frame();
        EXPECT_TRUE(car().isLevelFinish);
        EXPECT_TRUE(car().carBody->IsKinematic());
        EXPECT_EQ(car().levelMoney, c.levelMoney);
        EXPECT_EQ(car().lastMultiplier, c.lastMultiplier);

        const FinishXlines::Prize prize = FinishXlines::PrizeFor(
            c.lastKmh, c.lineIndex >= 0 ? &prizeLine(static_cast<size_t>(c.lineIndex)) : nullptr);
        EXPECT_EQ(prize.levelMoney, c.levelMoney);
        EXPECT_EQ(prize.lastMultiplier, c.lastMultiplier);
    }
}

TEST_F(FinishPrizeTest, NothingIsFixedWhileTheWinnerStillRolls) {
    Load();
    TheRace().state = GameState::Victory;
    car().lastKmh = 150;
    car().lastFinishCollider = &prizeLine(2);
    car().carBody->SetVelocity({0.0f, 0.0f, 5.0f});  // 18 km/h
    Frame();
    EXPECT_FALSE(car().isLevelFinish);
    EXPECT_EQ(car().levelMoney, 0);
    EXPECT_FALSE(car().carBody->IsKinematic());
}

TEST_F(FinishPrizeTest, ThePrizeIsFixedOnceAtRest) {
    Load();
    TheRace().state = GameState::Victory;
    car().lastKmh = 187;
    car().lastFinishCollider = &prizeLine(3);
    Frame();
    ASSERT_EQ(car().levelMoney, 72);
    // A later line (a nudge after the stop) changes what the car holds, not the fixed prize.
    car().lastFinishCollider = &prizeLine(4);
    Frame(5);
    EXPECT_EQ(car().levelMoney, 72);
    EXPECT_EQ(car().lastMultiplier, 4);
}

}  // namespace
}  // namespace game::test
