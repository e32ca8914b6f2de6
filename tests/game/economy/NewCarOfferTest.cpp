/*
 * Table tests for the rule that picks which car to offer after a won level. The rows give a level,
 * a boss spacing, the cars owned and a scripted draw, and one test body feeds them to
 * NewCarToOffer and checks the answer. The draw is passed in as a function, so the row fixes the
 * random choice and the bounds handed to it can be checked.
 */
#include "game/economy/NewCarOffer.h"

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

// Car 0 counts as owned in all rows, which leaves an answer of 0 free to mean no offer.
CarsOwned Owning(std::initializer_list<int> cars) {
    CarsOwned owned{};
    owned[0] = true;
    for (int car : cars) owned[static_cast<size_t>(car)] = true;
    return owned;
}

struct Case {
    const char* what;
    int levelWon;
    int spacing;
    CarsOwned owned;
    int pick;  // what the random draw answers, as an index into the candidates
    int offer;
};

class NewCarOfferTest : public testing::TestWithParam<Case> {};

TEST_P(NewCarOfferTest, OffersTheRightCar) {
    const Case& c = GetParam();
    int draws = 0;
    // The upper bound is exclusive: with cars 6 to 11 as candidates, pick 3 is the fourth of them,
    // car 9.
    const DrawFunction draw = [&](int lo, int hi) {
        ++draws;
        EXPECT_LT(lo + c.pick, hi) << "a draw outside the candidates";
        return lo + c.pick;
    };
    // The function takes the level after the one won, so winning level 5 passes 6.
    const int offer = NewCarToOffer(c.levelWon + 1, c.spacing, c.owned, draw);
    EXPECT_EQ(offer, c.offer);
    if (offer != 0) {
        EXPECT_FALSE(c.owned[static_cast<size_t>(offer)]) << "offered a car already owned";
    }
}

// At spacing 5, level 30 is boss 6 and offers car 5 + 6 = 11. Level 35 is boss 7, past the last
// boss car, so it draws among the boss cars not yet owned. Level 8 is third in its cycle and draws
// from shop cars 1 to 5, while level 3, in the first cycle, offers nothing.
INSTANTIATE_TEST_SUITE_P(Spacing5, NewCarOfferTest,
                         testing::Values(Case{"FirstBossOffersCar6", 5, 5, Owning({}), 0, 6},
                                         Case{"SecondBossOffersCar7", 10, 5, Owning({}), 0, 7},
                                         Case{"SixthBossOffersCar11", 30, 5, Owning({}), 0, 11},
                                         Case{"SeventhBossDrawsAmongBossCars", 35, 5, Owning({}), 3, 9},
                                         Case{"SeventhBossSkipsOwnedCars", 35, 5, Owning({6, 7, 8}), 0, 9},
                                         Case{"Car6OwnedDrawsAmong7To11", 5, 5, Owning({6}), 4, 11},
                                         Case{"ThirdOfASecondCycleDrawsAShopCar", 8, 5, Owning({}), 0, 1},
                                         Case{"ThirdOfASecondCycleLastShopCar", 8, 5, Owning({1, 2}), 2, 5},
                                         Case{"ThirdOfTheFirstCycleOffersNothing", 3, 5, Owning({}), 0, 0},
                                         Case{"PlainLevelOffersNothing", 7, 5, Owning({}), 0, 0},
                                         Case{"AllBossCarsOwned", 35, 5, Owning({6, 7, 8, 9, 10, 11}), 0, 0},
                                         Case{"AllShopCarsOwned", 13, 5, Owning({1, 2, 3, 4, 5}), 0, 0},
                                         Case{"NoBossLevelsAtSpacing0", 5, 0, Owning({}), 0, 0},
                                         Case{"NoBossLevelsAtNegativeSpacing", 10, -5, Owning({}), 0, 0},
                                         Case{"SpacingOneMakesEveryLevelABoss", 2, 1, Owning({}), 0, 7}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
