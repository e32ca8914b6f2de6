#include "game/track/Enemy.h"
#include "game/vehicle/EngineModel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/MemoryStore.h"
#include "game/session/GameManager.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

// An opponent on a bare object: no body and no wheels, so the test sets its speed and the
// gearbox, routines and torque function run as in a race.
class EnemyGearboxTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EnemyGearboxTest() {
        TheSession().profile.UseStore(&store);
        enemy = world.CreateObject("Opponent")->AddComponent<Enemy>();
        world.Tick(kFrame);
        // The unstretched pattern and 1.5 km/h per speed unit: the shift points in km/h below.
        EngineModel::BuildOpponentPattern(enemy->_vehicleTorque, 1.0f);
        enemy->_vehicleTorque.speedOfGear = 1.5f;
        enemy->_vehicleTorque.numberOfGears = 6;
        enemy->timeAutoGearDelayTime = 0.3f;
        TheRace().state = GameState::Normal;
    }
    GameSession& TheSession() { return Session(world); }
    Profile& TheProfile() { return Session(world).profile; }
    RaceContext& TheRace() { return Race(world); }
    void Seconds(float s) {
        const int frames = static_cast<int>(s / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    // Holds the speed while time passes.
    void DriveAt(float kmh, float seconds) {
        enemy->KMh = kmh;
        Seconds(seconds);
    }

    engine::MemoryStore store;
    engine::World world;
    Enemy* enemy = nullptr;
};

TEST_F(EnemyGearboxTest, ShiftPointsSitAroundEachGearsIdealSpeed) {
    EXPECT_FLOAT_EQ(enemy->UpshiftAboveKmh(1), 25.5f);
    EXPECT_FLOAT_EQ(enemy->UpshiftAboveKmh(2), 55.5f);
    EXPECT_FLOAT_EQ(enemy->DownshiftBelowKmh(3), 45.0f);
    EXPECT_FLOAT_EQ(enemy->UpshiftAboveKmh(4), (60.0f + 7.0f) * 1.5f);
}

TEST_F(EnemyGearboxTest, ShiftsUpThroughItsBandsWithTheDelayOfEachShift) {
    DriveAt(25.0f, 1.0f);
    EXPECT_EQ(enemy->currentGear, 1) << "not past 25.5 km/h yet";

    // Into second 0.4 s after the speed passes the shift point; the car pulls in first meanwhile.
    DriveAt(26.0f, 0.35f);
    EXPECT_EQ(enemy->currentGear, 1);
    EXPECT_TRUE(enemy->changinGearsAuto);
    Seconds(0.1f);
    EXPECT_EQ(enemy->currentGear, 2);

    // Into third: the extra delay of 0.3 s on top of 0.4 s.
    DriveAt(56.0f, 0.65f);
    EXPECT_EQ(enemy->currentGear, 2);
    Seconds(0.1f);
    EXPECT_EQ(enemy->currentGear, 3);

    // Past every band at once: one gear per shift, never past the gearbox's top gear.
    const int seen = enemy->currentGear;
    DriveAt(400.0f, 0.2f);
    EXPECT_EQ(enemy->currentGear, seen);
    DriveAt(400.0f, 10.0f);
    EXPECT_EQ(enemy->currentGear, 6);
}

TEST_F(EnemyGearboxTest, HoldsAfterAnUpshiftForNoTimeBecauseTheThrottleShiftClearsIt) {
    DriveAt(26.0f, 0.5f);
    ASSERT_EQ(enemy->currentGear, 2);
    EXPECT_FLOAT_EQ(enemy->timeAutoGear, 0.0f);
    // The routine that engaged second is done: nothing blocks the next shift.
    Seconds(kFrame * 2);
    EXPECT_FALSE(enemy->changinGearsAuto);
}

TEST_F(EnemyGearboxTest, ShiftsDownWhenTheSpeedFallsFarBelowTheGearsBand) {
    enemy->currentGear = 3;
    DriveAt(46.0f, 1.0f);
    EXPECT_EQ(enemy->currentGear, 3);
    DriveAt(44.0f, 0.3f);
    EXPECT_EQ(enemy->currentGear, 3);
    Seconds(0.15f);
    EXPECT_EQ(enemy->currentGear, 2);
    // Never below first.
    DriveAt(0.0f, 3.0f);
    EXPECT_EQ(enemy->currentGear, 1);
}

TEST_F(EnemyGearboxTest, OnlyTheRunningRaceShifts) {
    for (GameState state : {GameState::BeforeStart, GameState::Victory, GameState::Failed, GameState::Pause}) {
        TheRace().state = state;
        DriveAt(200.0f, 1.0f);
        EXPECT_EQ(enemy->currentGear, 1) << static_cast<int>(state);
    }
}

TEST_F(EnemyGearboxTest, NeutralAtRestEngagesFirst) {
    enemy->currentGear = 0;
    DriveAt(0.0f, kFrame);
    EXPECT_EQ(enemy->currentGear, 1);
}

TEST_F(EnemyGearboxTest, TorqueFollowsTheGearCurveAndTheCapsCutIt) {
    const EngineRecord& t = enemy->_vehicleTorque;
    enemy->vehicleScale = 1.0f;
    const float radius = 0.36f;
    // Gear 1 peaks (factor 2) at 10 speed units; its first-gear multiplier is 1.1.
    const float peak = t.engineTorque * 500.0f * 0.8f * 2.0f * 1.1f;
    struct Case {
        const char* what;
        int gear;
        float kmh;
        float rpm;
        float throttle;
        float expected;
    };
    const Case cases[] = {
        {"peak of first", 1, 15.0f, 200.0f, 0.8f, peak},
        {"end of first's band", 1, 45.0f, 500.0f, 0.8f, 0.0f},
        {"neutral", 0, 15.0f, 200.0f, 0.8f, 0.0f},
        {"throttle closed", 1, 15.0f, 200.0f, 0.3f, 0.0f},
        {"past top speed", 1, 251.0f, 200.0f, 0.8f, 0.0f},
        {"wheel spin past the gearbox", 1, 15.0f, 1.5f * 6 * 50 / radius + 1.0f, 0.8f, 0.0f},
        {"spinning on the spot", 1, 0.0f, 25.0f / radius + 1.0f, 0.8f, 0.0f},
        {"gripping on the spot", 1, 0.0f, 25.0f / radius - 1.0f, 0.8f, t.engineTorque * 500.0f * 0.8f * 1.5f * 1.1f},
        {"peak of second", 2, 45.0f, 500.0f, 0.8f, t.engineTorque * 500.0f * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->currentGear = c.gear;
        enemy->KMh = c.kmh;
        enemy->verticalInput = c.throttle;
        enemy->engineInput = 0.8f;
        EXPECT_NEAR(enemy->VehicleTorque(c.rpm, radius), c.expected, 0.01f);
        EXPECT_FLOAT_EQ(enemy->rpmTempTorque, c.rpm);
    }
    // A reversing wheel counts by its speed.
    enemy->currentGear = 1;
    enemy->KMh = 15.0f;
    enemy->verticalInput = 0.8f;
    EXPECT_NEAR(enemy->VehicleTorque(-200.0f, radius), peak, 0.01f);

    // Only the gears below the multiplier array's length read their entry: gear 12 pulls by 1,
    // whatever the last entry holds. At the peak of each gear's curve (factor 1).
    enemy->_vehicleTorque.maxVelocityKMh = 400;
    enemy->_vehicleTorque.manualAdjustmentOfTorques[10] = 1.2f;
    enemy->_vehicleTorque.manualAdjustmentOfTorques[11] = 1.3f;
    struct TopGear {
        int gear;
        float kmh;
        float multiplier;
    };
    for (const TopGear& c : {TopGear{11, 165.0f * 1.5f, 1.2f}, TopGear{12, 180.0f * 1.5f, 1.0f}}) {
        enemy->currentGear = c.gear;
        enemy->KMh = c.kmh;
        EXPECT_NEAR(enemy->VehicleTorque(500.0f, radius), t.engineTorque * 500.0f * 0.8f * c.multiplier, 0.01f)
            << "gear " << c.gear;
        EXPECT_FLOAT_EQ(enemy->adjustTorque, c.multiplier) << "gear " << c.gear;
    }
}

TEST_F(EnemyGearboxTest, TheGearPatternStretchesWithTheLevelWhenTheOpponentStarts) {
    struct Case {
        int level;
        float stretch;
    };
    for (const Case& c : {Case{2, 1.0048f}, Case{5, 1.062f}, Case{200, 1.32f}}) {
        TheProfile().SetLevel(c.level);
        Enemy* fresh = world.CreateObject("Fresh")->AddComponent<Enemy>();
        world.Tick(kFrame);
        EXPECT_NEAR(fresh->_vehicleTorque.idealVelocityGears[0], 10.0f * c.stretch, 1e-4f);
        EXPECT_NEAR(fresh->_vehicleTorque.maxVelocityGears[11], 195.0f * c.stretch, 1e-3f);
        EXPECT_NEAR(fresh->_vehicleTorque.gears[3].Evaluate(60.0f * c.stretch), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(fresh->engineInput, 0.8f);
    }
}

}  // namespace
}  // namespace game
