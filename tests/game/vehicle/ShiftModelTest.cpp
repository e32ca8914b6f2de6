#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/vehicle/EngineModel.h"
#include "game/vehicle/ShiftModel.h"
#include "game/vehicle/ShiftRating.h"

namespace game {
namespace {

// The first car as it reaches the road: rear-wheel drive on 0.36 m wheels, 2 t, no upgrade
// to the engine input.
ShiftModel::Drive FirstCar() {
    ShiftModel::Drive drive;
    drive.engineInput = 0.8f;
    drive.vehicleScale = 1.0f;
    drive.leverPerMetre = 2.0f / 0.36f;
    drive.massKg = 2000.0f;
    return drive;
}

EngineRecord RecordFor(float stretch) {
    EngineRecord record;
    EngineModel::BuildCurveAndLimits(record, stretch);
    return record;
}

ShiftModel ModelFor(float stretch) { return ShiftModel(RecordFor(stretch), FirstCar()); }

// Seconds from `fromKmh` to `toKmh` pulling in `gear` up to `shiftKmh` and in the next gear after,
// stepped the way the car's physics steps (explicit, small steps).
double SecondsWithShiftAt(const ShiftModel& model, int gear, float fromKmh, float shiftKmh, float toKmh) {
    constexpr double dt = 0.0005;
    double v = fromKmh / 3.6;
    double t = 0.0;
    while (v * 3.6 < toKmh) {
        const int engaged = v * 3.6 < shiftKmh ? gear : gear + 1;
        v += model.Acceleration(engaged, static_cast<float>(v * 3.6)) * dt;
        t += dt;
        if (t > 60.0) return std::numeric_limits<double>::infinity();
    }
    return t;
}

// The claim the whole rating rests on, checked against a straight-line run of the same model:
// of every shift speed across the gear's band, the ideal one reaches the next gear's speeds
// first, and what any other speed loses is the cost the model names for it. (Seventh gear's
// ideal is the bottom of its band: eighth pulls harder all through it.)
TEST(ShiftModelTest, TheIdealShiftIsTheFastestAndTheCostIsTheTimeLostOnTheRoad) {
    for (const float stretch : {1.0f, 1.07f, 1.14f, 1.28f}) {
        const EngineRecord record = RecordFor(stretch);
        const ShiftModel model(record, FirstCar());
        for (int gear = 1; gear < ShiftModel::kTopGear; ++gear) {
            const float ideal = model.IdealShiftKmh(gear);
            const float redLine = model.RedLineKmh(gear);
            const float bandBottom = record.minVelocityGears[gear - 1] * record.speedOfGear;
            const float from = std::max({1.0f, bandBottom, ideal - 20.0f});
            // Past the red line, but short of where drag stops the next gear (the top gears of a
            // tuned engine run out of road before the red line).
            float to = redLine + 2.0f;
            while (model.Acceleration(gear + 1, to) < 0.3f) to -= 0.5f;
            // A tuned engine's top gears can lie past the speed drag allows: nothing to race there.
            if (to <= ideal + 1.0f) continue;
            const double best = SecondsWithShiftAt(model, gear, from, ideal, to);
            for (float shift = from; shift <= std::min(redLine, to - 1.0f); shift += 2.5f) {
                const double taken = SecondsWithShiftAt(model, gear, from, shift, to);
                SCOPED_TRACE(testing::Message() << "stretch " << stretch << " gear " << gear << " ideal " << ideal
                                                << " shift at " << shift);
                EXPECT_GE(taken, best - 0.002);
                // Past a second the car hardly moves in one of the gears; the cost then only has
                // to say it is large (the model lets a car with no pull creep, so it names less).
                const double lost = taken - best;
                if (lost < 1.0) {
                    EXPECT_NEAR(lost, model.ShiftCostSeconds(gear, shift), 0.003 + 0.03 * lost);
                } else {
                    EXPECT_GT(model.ShiftCostSeconds(gear, shift), 1.0f);
                }
            }
        }
    }
}

TEST(ShiftModelTest, IdealPointsMoveUpWithTheEngineUpgradeAndStayInsideTheBand) {
    const ShiftModel stock = ModelFor(1.0f);
    const ShiftModel tuned = ModelFor(1.14f);
    for (int gear = 1; gear < ShiftModel::kTopGear; ++gear) {
        SCOPED_TRACE(testing::Message() << "gear " << gear);
        EXPECT_GT(tuned.IdealShiftKmh(gear), stock.IdealShiftKmh(gear));
        EXPECT_LE(stock.IdealShiftKmh(gear), stock.RedLineKmh(gear));
        // Past the point the next gear pulls harder: holding on is the slower choice.
        const float past = stock.IdealShiftKmh(gear) + 1.0f;
        if (past < stock.RedLineKmh(gear)) {
            EXPECT_GT(stock.Acceleration(gear + 1, past), stock.Acceleration(gear, past));
        }
    }
}

TEST(ShiftModelTest, AGearEngagedAboveItsIdealSpeedOnlyCostsWhatItWasHeldPastIt) {
    const ShiftModel model = ModelFor(1.0f);
    const float ideal = model.IdealShiftKmh(2);
    const float late = ideal + 10.0f;
    // Engaged at the ideal point or below: the whole stretch from the ideal counts.
    EXPECT_FLOAT_EQ(model.ShiftCostSeconds(2, late, ideal - 30.0f), model.ShiftCostSeconds(2, late));
    // Gear 2 went in at 5 km/h short of the shift (say after a stall): only those 5 km/h count.
    const float held = model.ShiftCostSeconds(2, late, late - 5.0f);
    EXPECT_GT(held, 0.0f);
    EXPECT_LT(held, model.ShiftCostSeconds(2, late));
    EXPECT_FLOAT_EQ(model.ShiftCostSeconds(2, late, late), 0.0f);
    // An early shift costs the same however the gear went in.
    EXPECT_FLOAT_EQ(model.ShiftCostSeconds(2, ideal - 8.0f, ideal - 9.0f), model.ShiftCostSeconds(2, ideal - 8.0f));
}

TEST(ShiftModelTest, AShiftIntoAGearWithoutTorqueCostsABoundedTime) {
    const ShiftModel model = ModelFor(1.0f);
    // Fourth gear gives nothing below 60 km/h: third left at 20 km/h would never get there.
    const float cost = model.ShiftCostSeconds(3, 20.0f);
    EXPECT_GT(cost, 1.0f);
    EXPECT_LE(cost, ShiftModel::kMaxCostSeconds);
}

TEST(ShiftRatingTest, CostDecidesPerfectAndGoodThenTheSideOfTheIdealDecides) {
    const ShiftRatingThresholds t{0.02f, 0.08f};
    struct Case {
        float cost;
        bool belowIdeal;
        ShiftRating rating;
    };
    const Case cases[] =
        {
            {0.0f, true, ShiftRating::Perfect},
            {0.02f, false, ShiftRating::Perfect},  // exactly the threshold still rates PERFECT
            {0.021f, true, ShiftRating::Good},
            {0.08f, false, ShiftRating::Good},
            {0.081f, true, ShiftRating::Early},
            {0.081f, false, ShiftRating::Late},
            {9.99f, false, ShiftRating::Late},
        };
    for (const Case& c : cases) {
        EXPECT_EQ(RateShift(c.cost, c.belowIdeal, t), c.rating) << c.cost << (c.belowIdeal ? " below" : " above");
    }
    EXPECT_EQ(ShiftRatingName(ShiftRating::Late), "LATE");
}

}  // namespace
}  // namespace game
