#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/vehicle/EngineModel.h"
#include "game/vehicle/ShiftModel.h"
#include "game/vehicle/ShiftRating.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;

// The first car as it reaches the road: four driven 0.36 m wheels of 20 kg, 2 t, the cars'
// tyres, no upgrade to the engine input or the gearbox (five gears), 300 m to the line.
ShiftModel::Drive FirstCar() {
    ShiftModel::Drive drive;
    drive.engineInput = 0.8f;
    drive.vehicleScale = 1.0f;
    drive.leverPerMetre = 4.0f / 0.36f;
    drive.massKg = 2000.0f;
    drive.wheelSpinKg = 4 * 10.0f;
    drive.drivenSpinKg = drive.wheelSpinKg;
    drive.rollingResistance = 0.012f;
    drive.weightN = drive.massKg * kGravity;
    drive.drivenLoadN = drive.weightN;
    drive.tyre = {0.12f, 1.6f, 0.9f, 1.3f, 1.0f};
    drive.wheelRadius = 0.36f;
    drive.spinCaps = true;
    drive.physicsStepSeconds = 0.02f;
    drive.lineMetres = 300.0f;
    drive.topGear = 5;
    return drive;
}

EngineRecord RecordFor(float stretch) {
    EngineRecord record;
    EngineModel::BuildCurveAndLimits(record, stretch);
    return record;
}

ShiftModel ModelFor(float stretch, const ShiftModel::Drive& drive = FirstCar()) {
    return ShiftModel(RecordFor(stretch), drive);
}

// A race from a standstill to the line on the model's own accelerations, stepped the plain
// way, every upshift at its ideal point but `gear`'s at `shiftKmh`. It keeps where the car was
// as it passed `markKmh` in `gear`.
struct Race {
    double seconds = 0.0;
    double metresAtMark = -1.0;
};

Race RaceWithShiftAt(const ShiftModel& model, int gear, float shiftKmh, float markKmh, float lineMetres) {
    constexpr double dt = 0.001;
    Race race;
    double v = 0.0;
    double x = 0.0;
    int engaged = 1;
    while (x < lineMetres) {
        const float kmh = static_cast<float>(v * 3.6);
        if (engaged == gear && race.metresAtMark < 0.0 && kmh >= markKmh) race.metresAtMark = x;
        const float shiftAt = engaged == gear ? shiftKmh : model.IdealShiftKmh(engaged);
        if (engaged < ShiftModel::kTopGear && kmh >= shiftAt) ++engaged;
        const double a = model.Acceleration(engaged, kmh);
        x += v * dt;
        v += a * dt;
        race.seconds += dt;
        if (race.seconds > 60.0) return {std::numeric_limits<double>::infinity(), race.metresAtMark};
    }
    return race;
}

// The claim the whole rating rests on, checked against a plain race to the line on the same
// model: of every shift speed across the gear's band, the ideal one reaches the line first,
// and what any other speed loses there is the cost the model names for it. (Seventh gear's
// ideal is the bottom of its band: eighth pulls harder all through it.)
TEST(ShiftModelTest, TheIdealShiftIsTheFastestAndTheCostIsTheTimeLostAtTheLine) {
    for (const float stretch : {1.0f, 1.07f, 1.14f, 1.28f}) {
        const EngineRecord record = RecordFor(stretch);
        ShiftModel::Drive drive = FirstCar();
        // Every gear, and long enough for each to be driven before the line.
        drive.topGear = ShiftModel::kTopGear;
        drive.lineMetres = 1200.0f;
        const ShiftModel model(record, drive);
        for (int gear = 1; gear < ShiftModel::kTopGear; ++gear) {
            const float ideal = model.IdealShiftKmh(gear);
            const float redLine = model.RedLineKmh(gear);
            const float bandBottom = record.minVelocityGears[gear - 1] * record.speedOfGear;
            const Race best = RaceWithShiftAt(model, gear, ideal, ideal, drive.lineMetres);
            // A tuned engine's top gears can lie past the speed the car reaches.
            if (!std::isfinite(best.seconds) || best.metresAtMark < 0.0) continue;
            for (float shift = std::max({1.0f, bandBottom, ideal - 20.0f}); shift <= redLine; shift += 2.5f) {
                const bool early = shift < ideal;
                const Race taken = RaceWithShiftAt(model, gear, shift, early ? shift : ideal, drive.lineMetres);
                if (taken.metresAtMark < 0.0) continue;
                SCOPED_TRACE(testing::Message() << "stretch " << stretch << " gear " << gear << " ideal " << ideal
                                                << " shift at " << shift);
                EXPECT_GE(taken.seconds, best.seconds - 0.002);
                ShiftModel::Shift made;
                made.gear = gear;
                made.kmh = shift;
                made.metresToLine = drive.lineMetres - static_cast<float>(taken.metresAtMark);
                // Past a second the car hardly moves in one of the gears; the cost then only has
                // to say it is large (the model lets a car with no pull creep, so it names less).
                const double lost = taken.seconds - best.seconds;
                if (lost < 1.0) {
                    EXPECT_NEAR(lost, model.ShiftCostSeconds(made), 0.005 + 0.03 * lost);
                } else {
                    EXPECT_GT(model.ShiftCostSeconds(made), 1.0f);
                }
            }
        }
    }
}

// Time lost to a speed is not time lost at the line: the car that got there later has also
// covered more road by then. A shift late in the race costs a fraction of its time to the speed.
TEST(ShiftModelTest, AShiftCostsLessAtTheLineTheLaterInTheRaceItComes) {
    const ShiftModel model = ModelFor(1.0f);
    ShiftModel::Drive endless = FirstCar();
    endless.lineMetres = 0.0f;
    const ShiftModel toASpeed = ModelFor(1.0f, endless);
    // The first car crosses the line near its top speed, about 164 km/h.
    EXPECT_NEAR(model.LineKmh(), 164.0f, 4.0f);
    EXPECT_FALSE(std::isfinite(toASpeed.LineKmh()));
    struct Case {
        int gear;
        float pastIdealKmh;
        float mostShare;  // of the cost to a speed, at most this much is lost at the line
    };
    for (const Case c : {Case{1, 8.0f, 0.75f}, Case{3, 12.0f, 0.35f}, Case{4, 8.0f, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear);
        ShiftModel::Shift late;
        late.gear = c.gear;
        late.kmh = model.IdealShiftKmh(c.gear) + c.pastIdealKmh;
        late.metresToLine = 150.0f;
        const float atTheLine = model.ShiftCostSeconds(late);
        const float toTheSpeed = toASpeed.ShiftCostSeconds(c.gear, late.kmh);
        EXPECT_GT(atTheLine, 0.0f);
        EXPECT_LT(atTheLine, c.mostShare * toTheSpeed);
    }
}

// A strong engine breaks the tyres loose pulling away: first gear then pulls with what the
// spinning tyres grip with, far less than its torque, and the wheels' spin carries the car on
// through a shift made while they spin.
TEST(ShiftModelTest, SpinningTyresLimitTheLaunchAndCarryTheCarThroughAnEarlyShift) {
    ShiftModel::Drive strong = FirstCar();
    strong.engineInput = 1.1f;
    const ShiftModel model = ModelFor(1.2f, strong);
    ShiftModel::Drive stiff = strong;
    stiff.tyre = {0.12f, 5.0f, 0.9f, 5.0f, 1.0f};
    const ShiftModel noSpin = ModelFor(1.2f, stiff);
    // Spinning, the tyres grip with 1.3 to 1.6 times the car's weight.
    for (const float kmh : {5.0f, 20.0f, 40.0f}) {
        SCOPED_TRACE(kmh);
        EXPECT_GT(model.Acceleration(1, kmh), 1.25f * kGravity);
        EXPECT_LT(model.Acceleration(1, kmh), 1.6f * kGravity);
        EXPECT_GT(noSpin.Acceleration(1, kmh), 1.6f * kGravity);
    }
    // Second gear never has the push to spin them.
    EXPECT_FLOAT_EQ(model.Acceleration(2, 60.0f), noSpin.Acceleration(2, 60.0f));
    ShiftModel::Shift early;
    early.gear = 1;
    early.kmh = 40.0f;
    early.metresToLine = 280.0f;
    const float holding = model.ShiftCostSeconds(early);
    early.rimKmh = 80.0f;
    const float spinning = model.ShiftCostSeconds(early);
    EXPECT_GT(holding, 0.05f);
    EXPECT_LT(spinning, holding);
}

// The pause in neutral is the same whichever speed the shift comes at, but it costs less
// the faster the car is going: it is part of what a shift costs.
TEST(ShiftModelTest, ThePauseInNeutralCountsAtTheSpeedItComesAt) {
    const ShiftModel model = ModelFor(1.0f);
    ShiftModel::Shift shift;
    shift.gear = 2;
    shift.metresToLine = 200.0f;
    const float ideal = model.IdealShiftKmh(2);
    for (const float kmh : {ideal - 10.0f, ideal + 8.0f}) {
        SCOPED_TRACE(kmh);
        shift.kmh = kmh;
        shift.neutralSeconds = 0.0f;
        const float clean = model.ShiftCostSeconds(shift);
        shift.neutralSeconds = 0.12f;
        const float paused = model.ShiftCostSeconds(shift);
        // Early, the pause comes at a lower speed than it would have: it costs a little more.
        if (kmh < ideal) {
            EXPECT_GT(paused, clean);
        } else {
            EXPECT_LT(paused, clean);
        }
        EXPECT_NEAR(paused, clean, 0.02f);
    }
}

TEST(ShiftModelTest, IdealPointsMoveUpWithTheEngineUpgradeAndStayInsideTheBand) {
    const ShiftModel stock = ModelFor(1.0f);
    const ShiftModel tuned = ModelFor(1.14f);
    for (int gear = 1; gear < ShiftModel::kTopGear; ++gear) {
        SCOPED_TRACE(testing::Message() << "gear " << gear);
        EXPECT_GT(tuned.IdealShiftKmh(gear), stock.IdealShiftKmh(gear));
        EXPECT_LE(stock.IdealShiftKmh(gear), stock.RedLineKmh(gear));
        // Past the point a gear above pulls harder: holding on is the slower choice.
        const float past = stock.IdealShiftKmh(gear) + 1.0f;
        if (past < stock.RedLineKmh(gear)) {
            float above = 0.0f;
            for (int g = gear + 1; g <= ShiftModel::kTopGear; ++g) above = std::max(above, stock.Acceleration(g, past));
            EXPECT_GT(above, stock.Acceleration(gear, past));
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
