/*
 * Pins the default vehicle data by reading it straight from freshly built records, with no scene
 * or world running. The engine tests sample torque curves by speed and read the per-gear limit
 * arrays, which are indexed from 0, so gears[3] is gear 4. The opponent test then rebuilds its own
 * record with a longer stretch, so its checks before and after that call depend on their order.
 */
#include <gtest/gtest.h>

#include "game/vehicle/EngineModel.h"
#include "game/vehicle/EngineRecord.h"
#include "game/vehicle/VehicleAdjustmentClassFree2.h"
#include "game/vehicle/VehicleSoundsClassFree.h"
#include "game/vehicle/VehicleWheelsClassFree2.h"

namespace game {
namespace {

// A scene that gives no values races on these, so a slip in a default is a slip in the game.
TEST(RecordsTest, PlayerEngineRecordDefaults) {
    const EngineRecord r = PlayerEngineRecord();
    EXPECT_EQ(r.maxVelocityKMh, 250);
    EXPECT_FLOAT_EQ(r.engineTorque, 3.0f);
    EXPECT_EQ(r.numberOfGears, 6);
    EXPECT_FLOAT_EQ(r.speedOfGear, 2.0f);
    EXPECT_FLOAT_EQ(r.manualAdjustmentOfTorques[0], 1.1f);
    // Only first gear carries a torque adjustment; the streamed index names the gear that fails.
    for (int g = 1; g < 12; ++g) EXPECT_FLOAT_EQ(r.manualAdjustmentOfTorques[g], 1.0f) << g;
    // The constructed curves: gear 1 is 0:1.5, 10:2, 46:0.3; gear 4 15:0, 60:1, 110:0.5; gear 10 ends at 0.
    EXPECT_FLOAT_EQ(r.gears[0].Evaluate(0), 1.5f);
    EXPECT_FLOAT_EQ(r.gears[0].Evaluate(10), 2.0f);
    EXPECT_FLOAT_EQ(r.gears[0].Evaluate(46), 0.3f);
    EXPECT_FLOAT_EQ(r.gears[3].Evaluate(15), 0.0f);
    EXPECT_FLOAT_EQ(r.gears[3].Evaluate(60), 1.0f);
    // 200 lies past the last key at 110, so this also checks that the curve holds its end value of
    // 0.5.
    EXPECT_FLOAT_EQ(r.gears[3].Evaluate(200), 0.5f);
    EXPECT_FLOAT_EQ(r.gears[9].Evaluate(165), 0.0f);
    EXPECT_FLOAT_EQ(r.gears[11].Evaluate(180), 1.0f);
    EXPECT_FLOAT_EQ(r.minVelocityGears[11], 170.0f);
    EXPECT_FLOAT_EQ(r.idealVelocityGears[6], 105.0f);
    EXPECT_FLOAT_EQ(r.maxVelocityGears[8], 165.0f);
}

TEST(RecordsTest, OpponentRecordIsTheGearPatternAtStretchOne) {
    EngineRecord r = OpponentEngineRecord();
    EXPECT_FLOAT_EQ(r.speedOfGear, 1.5f);
    EXPECT_FLOAT_EQ(r.manualAdjustmentOfTorques[0], 1.1f);
    EXPECT_FLOAT_EQ(r.idealVelocityGears[0], 10.0f);
    EXPECT_FLOAT_EQ(r.maxVelocityGears[0], 30.0f);
    EXPECT_FLOAT_EQ(r.gears[0].Evaluate(0), 1.5f);
    EXPECT_FLOAT_EQ(r.gears[0].Evaluate(30), 0.0f);
    // An ASSERT, because a wrong key count must end the test before Keys() is indexed below.
    ASSERT_EQ(r.gears[3].Length(), 3);
    EXPECT_EQ(r.gears[3].Keys()[0], (engine::Keyframe{15, 0}));
    EXPECT_EQ(r.gears[3].Keys()[1], (engine::Keyframe{60, 1}));
    EXPECT_EQ(r.gears[3].Keys()[2], (engine::Keyframe{75, 0}));
    EXPECT_EQ(r.gears[11].Keys()[0], (engine::Keyframe{135, 0}));
    EXPECT_EQ(r.gears[11].Keys()[2], (engine::Keyframe{195, 0}));
    EXPECT_FLOAT_EQ(r.minVelocityGears[11], 165.0f);

    // Level 5 with boss spacing 5 stretches by 1.062.
    EngineModel::BuildOpponentPattern(r, 1.062f);
    // The rebuild replaces the old keys instead of adding to them: key 1 moves from 10 to 10.62.
    EXPECT_NEAR(r.gears[0].Keys()[0].time, 0.0f, 1e-6f);
    EXPECT_NEAR(r.gears[0].Keys()[1].time, 10.62f, 1e-4f);
    // Stretch scales speeds only; the torque at the peak stays 2.0.
    EXPECT_FLOAT_EQ(r.gears[0].Keys()[1].value, 2.0f);
    // The limits stretch with the curves: 45 becomes 47.79, and 195 in gear 12 becomes 207.09.
    EXPECT_NEAR(r.minVelocityGears[3], 45 * 1.062f, 1e-4f);
    EXPECT_NEAR(r.maxVelocityGears[11], 195 * 1.062f, 1e-3f);
}

TEST(RecordsTest, BodyWheelAndSoundDefaults) {
    const VehicleAdjustmentClassFree2 body;
    EXPECT_EQ(body.vehicleMass, 2000);
    EXPECT_FALSE(body.centerOfMass);

    const VehicleWheelsClassFree2 wheels;
    // All four wheels are driven by default, so a two-wheel-drive car has to switch a pair off.
    for (const WheelClassFree2* w :
         {&wheels.rightFrontWheel, &wheels.leftFrontWheel, &wheels.rightRearWheel, &wheels.leftRearWheel}) {
        EXPECT_TRUE(w->wheelDrive);
        EXPECT_FALSE(w->wheelPhysics);
    }

    const VehicleSoundsClassFree sounds;
    EXPECT_FLOAT_EQ(sounds.speedOfEngineSound, 3.5f);
    EXPECT_FALSE(sounds.engineSound);
}

}  // namespace
}  // namespace game
