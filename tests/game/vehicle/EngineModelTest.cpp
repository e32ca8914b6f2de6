#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/vehicle/EngineModel.h"

namespace game {
namespace {

EngineRecord UpgradedRecord(float k) {
    EngineRecord record;
    EngineModel::BuildCurveAndLimits(record, k);
    return record;
}

std::vector<float> KeyTimes(const engine::AnimationCurve& curve) {
    std::vector<float> out;
    for (const engine::Keyframe& key : curve.Keys()) out.push_back(key.time);
    return out;
}

// The retry boost is 1.2 for a weak engine and never less than five engine levels above the
// player's own, so the boosted retry is never the slower car.
TEST(EngineModelTest, StretchComesFromTheEngineLevelAndTheRetryBoostRaisesIt) {
    struct Case {
        int engineUpgrade;
        int tryAgainBoost;
        float k;
    };
    const Case cases[] = {
        {0, 0, 1.0f},   {10, 0, 1.14f}, {20, 0, 1.28f}, {0, 1, 1.2f},   {9, 1, 1.2f},
        {10, 1, 1.21f}, {15, 1, 1.28f}, {20, 1, 1.35f}, {10, 2, 1.14f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EngineModel::CurveStretch(c.engineUpgrade, c.tryAgainBoost), c.k, 1e-6f)
            << "engine " << c.engineUpgrade << " boost " << c.tryAgainBoost;
    }
    for (int level = 0; level <= 20; ++level) {
        EXPECT_GT(EngineModel::CurveStretch(level, 1), EngineModel::CurveStretch(level, 0)) << "engine " << level;
    }
}

TEST(EngineModelTest, OpponentStretchGrowsWithTheLevelAStepMoreOnBossLevelsAndStopsAt132) {
    struct Case {
        int level;
        bool boss;
        float stretch;
    };
    const Case cases[] = {
        {1, false, 1.0024f}, {2, false, 1.0048f},   {5, true, 1.062f},     {11, false, 1.0264f},
        {10, true, 1.074f},  {101, false, 1.2424f}, {133, false, 1.3192f}, {134, false, 1.32f},
        {500, false, 1.32f}, {113, true, 1.32f},    {0, false, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EngineModel::OpponentCurveStretch(c.level, c.boss), c.stretch, 1e-5f)
            << "level " << c.level << " boss " << c.boss;
    }
}

TEST(EngineModelTest, UpgradeCurvesStretchKeyTimesButNotValues) {
    struct Case {
        float k;
        std::vector<float> gear1Times;
        std::vector<float> gear8Times;
    };
    const Case cases[] = {
        {1.0f, {0, 10, 35}, {50, 90, 105}},
        {1.14f, {0, 11.4f, 39.9f}, {57, 102.6f, 119.7f}},
        {1.2f, {0, 12, 42}, {60, 108, 126}},
    };
    for (const Case& c : cases) {
        const EngineRecord record = UpgradedRecord(c.k);
        const std::vector<float> gear1 = KeyTimes(record.gears[0]);
        const std::vector<float> gear8 = KeyTimes(record.gears[7]);
        ASSERT_EQ(gear1.size(), 3u);
        ASSERT_EQ(gear8.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(gear1[i], c.gear1Times[i], 1e-4f) << "k " << c.k;
            EXPECT_NEAR(gear8[i], c.gear8Times[i], 1e-4f) << "k " << c.k;
        }
        // Values are the table's whatever k is: gear 1 pulls 1.8 -> 2.0 -> 0.2, gear 8 peaks at 1.3.
        EXPECT_FLOAT_EQ(record.gears[0].Keys()[0].value, 1.8f);
        EXPECT_FLOAT_EQ(record.gears[0].Keys()[1].value, 2.0f);
        EXPECT_FLOAT_EQ(record.gears[0].Keys()[2].value, 0.2f);
        EXPECT_FLOAT_EQ(record.gears[7].Keys()[1].value, 1.3f);
    }
}

TEST(EngineModelTest, CurveValuesOverRoadSpeedAtStockEngine) {
    const EngineRecord record = UpgradedRecord(1.0f);
    struct Case {
        int gear;
        float kmh;
        float factor;
    };
    // speedOfGear 2: a key at t speed units sits at 2t km/h.
    const Case cases[] = {
        {1, 0, 1.8f},  {1, 20, 2.0f}, {1, 45, 1.1f}, {1, 70, 0.2f},  {1, 200, 0.2f}, {2, 5, 0.2f}, {2, 40, 0.6f},
        {2, 70, 1.0f}, {4, 20, 0.0f}, {4, 60, 0.0f}, {4, 130, 1.0f}, {8, 180, 1.3f}, {5, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(record.gears[c.gear - 1].Evaluate(c.kmh / record.speedOfGear), c.factor, 1e-5f)
            << "gear " << c.gear << " at " << c.kmh << " km/h";
    }
}

TEST(EngineModelTest, SpeedBandsScaleWithKAndLeaveTheRestOfTheRecordAlone) {
    struct Case {
        float k;
        int gear;
        float loKmh;
        float hiKmh;
    };
    const Case cases[] = {
        {1.0f, 1, 0, 60},     {1.0f, 3, 70, 120},        {1.0f, 5, 130, 154}, {1.0f, 8, 170, 190},
        {1.14f, 1, 0, 68.4f}, {1.14f, 3, 79.8f, 136.8f}, {1.2f, 1, 0, 72},    {1.2f, 3, 84, 144},
    };
    for (const Case& c : cases) {
        EngineRecord record;
        record.engineTorque = 4.5f;
        record.manualAdjustmentOfTorques[2] = 1.3f;
        EngineModel::BuildCurveAndLimits(record, c.k);
        const int i = c.gear - 1;
        EXPECT_NEAR(record.minVelocityGears[i] * record.speedOfGear, c.loKmh, 1e-3f) << "k " << c.k << " g " << c.gear;
        EXPECT_NEAR(record.maxVelocityGears[i] * record.speedOfGear, c.hiKmh, 1e-3f) << "k " << c.k << " g " << c.gear;
        EXPECT_FLOAT_EQ(record.engineTorque, 4.5f);
        EXPECT_FLOAT_EQ(record.manualAdjustmentOfTorques[2], 1.3f);
        EXPECT_EQ(record.maxVelocityKMh, 250);
        EXPECT_FLOAT_EQ(record.speedOfGear, 2.0f);
    }
    // Gears 5 to 8 have narrow bands, so the top gears reach the red line quickly.
    const EngineRecord stock = UpgradedRecord(1.0f);
    EXPECT_FLOAT_EQ(stock.maxVelocityGears[4] - stock.minVelocityGears[4], 12.0f);
    EXPECT_FLOAT_EQ(stock.idealVelocityGears[2], 50.0f);
}

TEST(EngineModelTest, SpeedRatioIsUnclampedOnBothSides) {
    const EngineRecord record = UpgradedRecord(1.0f);
    struct Case {
        int gear;
        float kmh;
        float ratio;
    };
    const Case cases[] = {
        {3, 95, 0.5f},  {3, 37, -0.66f}, {3, 38, -0.64f}, {3, 70, 0.0f}, {3, 120, 1.0f},
        {3, 145, 1.5f}, {1, 0, 0.0f},    {1, 60, 1.0f},   {2, 0, -0.5f}, {5, 142, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EngineModel::SpeedRatio(record, c.gear, c.kmh), c.ratio, 1e-5f)
            << "gear " << c.gear << " at " << c.kmh;
    }
}

// A car at a standstill in gear 1 of a stock engine: 3 x 500 x 0.8 x 1.8 x 1.1 = 2376 per wheel.
EngineModel::TorqueQuery StandstillInFirst() {
    EngineModel::TorqueQuery q;
    q.currentGear = 1;
    q.KMh = 0;
    // The two inputs do different jobs: verticalInput decides whether the engine pulls at all, and
    // engineInput sets how hard. That is why a verticalInput of -0.6 below still gives the full
    // 2376.
    q.verticalInput = 0.8f;
    q.engineInput = 0.8f;
    q.vehicleScale = 1;
    q.startBoolForTimer = false;
    q.wheelRpm = 0;
    q.wheelRadius = 0.4f;
    return q;
}

TEST(EngineModelTest, VehicleTorqueCases) {
    const EngineRecord record = UpgradedRecord(1.0f);
    struct Case {
        const char* name;
        void (*setUp)(EngineModel::TorqueQuery&);
        float torque;
    };
    const Case cases[] = {
        {"standstill, gear 1", [](EngineModel::TorqueQuery&) {}, 2376.0f},
        {"neutral", [](EngineModel::TorqueQuery& q) { q.currentGear = 0; }, 0.0f},
        // A speed coefficient of 0.5 at engine level 0 gives an input of 0.4.
        {"input below threshold", [](EngineModel::TorqueQuery& q) { q.verticalInput = 0.4f; }, 0.0f},
        {"negative input counts by size", [](EngineModel::TorqueQuery& q) { q.verticalInput = -0.6f; }, 2376.0f},
        {"above top speed",
         [](EngineModel::TorqueQuery& q) {
             q.currentGear = 5;
             q.KMh = 250.5f;
         },
         0.0f},
        // At exactly the top speed the engine still pulls: gear 5 holds its last key, 0.2.
        {"at top speed",
         [](EngineModel::TorqueQuery& q) {
             q.currentGear = 5;
             q.KMh = 250;
         },
         3 * 500 * 0.8f * 0.2f},
        {"gear 4 at 20 km/h",
         [](EngineModel::TorqueQuery& q) {
             q.currentGear = 4;
             q.KMh = 20;
         },
         0.0f},
        {"gear 2 peak uses multiplier 1",
         [](EngineModel::TorqueQuery& q) {
             q.currentGear = 2;
             q.KMh = 70;
         },
         3 * 500 * 0.8f},
        {"engine input clamps at 1.1", [](EngineModel::TorqueQuery& q) { q.engineInput = 1.5f; },
         3 * 500 * 1.1f * 1.8f * 1.1f},
        {"scale multiplies", [](EngineModel::TorqueQuery& q) { q.vehicleScale = 2; }, 2 * 2376.0f},
        {"scale zero", [](EngineModel::TorqueQuery& q) { q.vehicleScale = 0; }, 0.0f},
    };
    for (const Case& c : cases) {
        EngineModel::TorqueQuery q = StandstillInFirst();
        c.setUp(q);
        EXPECT_NEAR(EngineModel::VehicleTorque(record, EngineModel::kPlayer, q).torque, c.torque, 1e-2f) << c.name;
    }
}

// The player's caps wait for its start timer; an opponent's hold from the start.
TEST(EngineModelTest, WheelSpinCapsCutThePlayersTorqueOnlyWithStartBoolForTimerAndAnOpponentsAlways) {
    const EngineRecord record = UpgradedRecord(1.0f);
    struct Case {
        const char* name;
        float kmh;
        float wheelRpm;
        float radius;
        bool cutWhenOn;
    };
    // Rim-speed cap: rpm x radius > 2 x 6 x 50 = 600. Launch cap: below 0.5 km/h, rpm > 25 / radius.
    const Case cases[] = {
        {"rim speed over the cap", 30, 1600, 0.4f, true},          {"rim speed under the cap", 30, 1400, 0.4f, false},
        {"backwards spin counts by size", 30, -1600, 0.4f, true},  {"spinning at a standstill", 0.2f, 70, 0.4f, true},
        {"creeping wheel at a standstill", 0.2f, 60, 0.4f, false}, {"same spin once rolling", 0.6f, 70, 0.4f, false},
    };
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            EngineModel::TorqueQuery q = StandstillInFirst();
            q.KMh = c.kmh;
            q.wheelRpm = c.wheelRpm;
            q.wheelRadius = c.radius;
            q.startBoolForTimer = on;
            const EngineModel::TorqueAnswer a = EngineModel::VehicleTorque(record, EngineModel::kPlayer, q);
            const bool cut = a.torque == 0.0f;
            EXPECT_EQ(cut, on && c.cutWhenOn) << c.name << (on ? " (caps on)" : " (caps off)");
            EXPECT_FLOAT_EQ(a.rpmTempTorque, std::fabs(c.wheelRpm)) << c.name;
            const EngineModel::TorqueAnswer opponent = EngineModel::VehicleTorque(record, EngineModel::kOpponent, q);
            EXPECT_EQ(opponent.torque == 0.0f, c.cutWhenOn) << c.name << " (opponent)";
        }
    }
}

TEST(EngineModelTest, DiagnosticsDescribeTheLastCall) {
    EngineRecord record = UpgradedRecord(1.0f);
    EngineModel::TorqueQuery q = StandstillInFirst();
    q.vehicleScale = 0.5f;
    q.wheelRpm = -12;
    EngineModel::TorqueAnswer a = EngineModel::VehicleTorque(record, EngineModel::kPlayer, q);
    // torqueM is before the gear multiplier and the scale.
    EXPECT_NEAR(a.torqueM, 2160.0f, 1e-2f);
    EXPECT_TRUE(a.geared);
    EXPECT_FLOAT_EQ(a.adjustTorque, 1.1f);
    EXPECT_FLOAT_EQ(a.rpmTempTorque, 12.0f);
    EXPECT_NEAR(a.torque, 2160.0f * 1.1f * 0.5f, 1e-2f);

    q.currentGear = 0;
    a = EngineModel::VehicleTorque(record, EngineModel::kPlayer, q);
    EXPECT_FLOAT_EQ(a.torqueM, 0.0f);
    EXPECT_FALSE(a.geared);
}

TEST(EngineModelTest, ThePlayersThrottleStopsAtOneAnOpponentsAt1Point1) {
    struct Case {
        float input;
        float player;
        float opponent;
    };
    const Case cases[] = {{-0.3f, 0, 0}, {0.8f, 0.8f, 0.8f}, {1.05f, 1, 1.05f}, {2, 1, 1.1f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EngineModel::Throttle(EngineModel::kPlayer, c.input), c.player) << c.input;
        EXPECT_FLOAT_EQ(EngineModel::Throttle(EngineModel::kOpponent, c.input), c.opponent) << c.input;
    }
}

TEST(EngineModelTest, TheLaunchPushNeedsFirstGearANoseUpAndLittleSpeed) {
    struct Case {
        float kmh;
        int gear;
        float noseX;
        bool push;
    };
    const Case cases[] = {
        {5, 1, -0.2f, true}, {14.9f, 1, -0.2f, true}, {15, 1, -0.2f, false}, {5, 1, -0.15f, false},
        {5, 1, 0.1f, false}, {5, 2, -0.2f, false},    {5, 0, -0.2f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EngineModel::LaunchPushDue(c.kmh, c.gear, c.noseX), c.push)
            << c.kmh << " km/h gear " << c.gear << " nose " << c.noseX;
    }
}

TEST(EngineModelTest, AirDragRisesWithSpeedBetweenItsBounds) {
    struct Case {
        float kmh;
        int maxVelocityKMh;
        float drag;
    };
    const Case cases[] = {
        {0, 250, 0.001f},   {2, 250, 0.001f},   {125, 250, 0.0375f},
        {250, 250, 0.075f}, {300, 250, 0.075f}, {150, 300, 0.0375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EngineModel::AirDrag(c.kmh, c.maxVelocityKMh), c.drag, 1e-6f) << c.kmh << " km/h";
    }
}

}  // namespace
}  // namespace game
