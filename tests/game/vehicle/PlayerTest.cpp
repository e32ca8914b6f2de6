/*
 * Checks the player's car against worked values, from its set-up out of profile and tuning,
 * through torque, brakes, pushes and the tachometer, to the name label above it. A test usually
 * spawns a car with the fixture, forces the few fields or the race state it needs, runs one step,
 * and compares the car, its rigid body or the readouts. Calls straight to Update, ShowGearPanel or
 * VehicleTorque judge one rule with no physics step between, while world.Tick(0.02f) runs the rule
 * inside the physics step. Profile, tuning and race state are shared with the car, so they must be
 * set before the spawn where set-up reads them. Tests that spawn several cars destroy the old one
 * and run a frame before the next.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"
#include "tests/game/vehicle/CarScene.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game {
namespace {

// The car scene with the three race readouts that show the car.
class PlayerTest : public testing::CarScene {
protected:
    // Wires the readouts by hand to bare widgets, so a test can call SetNeedle or LateUpdate
    // itself and read back exactly what was shown. The widgets hang below the holder and belong to
    // the world, as the readouts do.
    PlayerTest() {
        engine::GameObject* holder = world.CreateObject("Readouts");
        readouts = holder->AddComponent<RaceReadouts>();
        readouts->kmhText = world.CreateObject("kmh", &holder->transform())->AddComponent<engine::Text>();
        readouts->playerProBar = world.CreateObject("progress", &holder->transform())->AddComponent<engine::Slider>();
        readouts->playerRpmBar = world.CreateObject("needle", &holder->transform())->AddComponent<engine::Image>();
    }

    // Usable only after SpawnCar, since it dereferences the player and its body unchecked.
    engine::Rigidbody& Body() { return *player->carBody.Get(); }
    // Where the tachometer shows the car's ratio now.
    float NeedleDegrees() {
        // SetNeedle turns the image to the car's present ratio first, so the angle is never one
        // from an earlier frame. Angles above 180 are folded to the negative side: 270 degrees is
        // returned as -90, which is the full-scale position.
        readouts->SetNeedle();
        const glm::quat q = readouts->playerRpmBar->transform().Rotation();
        float z = engine::ToEulerDegrees(q).z;
        return z > 180 ? z - 360 : z;
    }
    // Up in the air with gravity off: only the car's own pushes move it.
    void FloatInTheAir() {
        // The order matters: the frame after the move still runs with gravity, so the velocities
        // are zeroed after it and not before. Otherwise the fall picked up in that frame would be
        // added to the push a test measures.
        player->transform().SetPosition({0, 40, 0});
        Frames(1);
        Body().SetUseGravity(false);
        Body().SetVelocity(glm::vec3(0.0f));
        Body().SetAngularVelocity(glm::vec3(0.0f));
    }

    RaceReadouts* readouts = nullptr;
};

// The wheel order checked at the end is one the other tests index by: 0 and 1 are the front pair,
// 2 and 3 the rear pair.
TEST_F(PlayerTest, SetUpGivesTheRigidBodyAndWheelsTheCarsValues) {
    SpawnCar(3);
    const CarSettings& car = CarContent::Cars()[3];
    engine::Rigidbody& body = Body();
    EXPECT_FLOAT_EQ(body.Mass(), static_cast<float>(car.vehicleMass));
    EXPECT_FLOAT_EQ(body.Drag(), 0.0f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.05f);
    EXPECT_FLOAT_EQ(body.MaxAngularVelocity(), 14.0f);
    EXPECT_FLOAT_EQ(body.MaxDepenetrationVelocity(), 8.0f);
    EXPECT_TRUE(body.UseGravity());
    EXPECT_EQ(body.Interpolation(), engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(body.CollisionDetection(), engine::CollisionDetectionMode::ContinuousDynamic);
    const glm::vec3 com = body.CenterOfMass();
    EXPECT_NEAR(com.y, car.centerOfMassHeight, 1e-5f);
    EXPECT_NEAR(com.z, car.centerOfMassZ, 1e-5f);

    EXPECT_EQ(player->layerMask, -513);
    EXPECT_FLOAT_EQ(player->vehicleScale, 1.0f);
    EXPECT_FLOAT_EQ(player->speedLerpSound, 5.0f);
    EXPECT_TRUE(player->enableEngineSound);
    const char* order[] = {"RF", "LF", "RR", "LR"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(player->wheelPhysicsList[i]);
        EXPECT_EQ(player->wheelPhysicsList[i]->gameObject().Name(), order[i]);
        EXPECT_EQ(player->wheelMeshList[i]->Name(), std::string(order[i]) + "_mesh");
    }
}

TEST_F(PlayerTest, SetUpReadsTuningWithItsOwnDefaults) {
    SpawnCar();
    // The remote defaults differ from the constructor values for these three.
    EXPECT_FLOAT_EQ(player->nitroMultiplierLocal, 1.0f);
    // Read from the session's tuning during set-up, so a test that wants another value must either
    // set the tuning before SpawnCar or overwrite the car's local copy after it.
    EXPECT_FLOAT_EQ(player->nitroTimerLocal, 7.0f);
    EXPECT_FLOAT_EQ(player->explodedTimerSecondLocal, 4.0f);
    EXPECT_TRUE(player->gearSupportStoppedIsActiveLocal);
    EXPECT_FALSE(player->engineBombActiveLocal);
    EXPECT_EQ(player->engineBombLevelLocal, 2);
}

// The drive input expected here is (0.8 + 0.01 per engine level) times the speed coefficient:
// level 20 at 0.5 gives 1.0 x 0.5 = 0.5. The bomb time is 3 s plus 0.25 s per cooler level, so
// level 4 gives 4 s. Drive modes 0 and 1 start in neutral, 2 and 3 in first gear.
TEST_F(PlayerTest, SetUpFollowsProfileAndTuning) {
    struct Case {
        int driveMode;
        int engineUpgrade;
        int coolerUpgrade;
        float coefficientOfSpeed;
        const char* engineBombActive;
        int gear;
        float verticalInput;
        float bombTime;
        int offlineOrCooler;
    };
    const Case cases[] = {
        {0, 0, 0, 1.0f, "false", 0, 0.8f, 3.0f, 0},
        {1, 5, 0, 1.0f, "false", 0, 0.85f, 3.0f, 0},
        {2, 10, 4, 1.0f, "true", 1, 0.9f, 4.0f, 1},
        {3, 20, 1, 0.5f, "false", 1, 0.5f, 3.25f, 0},
    };
    for (const Case& c : cases) {
        TheProfile().SetDriveMode(c.driveMode);
        TheProfile().SetEngineUpgrade(c.engineUpgrade);
        TheProfile().SetCoolerUpgrade(c.coolerUpgrade);
        // 7 is neither of the expected results, so the check below passes only if set-up really
        // writes the value: 1 with the engine bomb switched on, 0 with it off.
        TheProfile().SetOfflineOrCooler(7);
        TheSession().tuning.Set("engineBombActive", c.engineBombActive);
        // As the HUD hands it on from tuning.
        TheRace().coefficientOfSpeed = c.coefficientOfSpeed;
        SpawnCar();
        EXPECT_EQ(player->currentGear, c.gear) << "drive mode " << c.driveMode;
        EXPECT_NEAR(player->verticalInput, c.verticalInput, 1e-6f) << "engine " << c.engineUpgrade;
        EXPECT_NEAR(player->engineBombTimeLocal, c.bombTime, 1e-6f) << "cooler " << c.coolerUpgrade;
        EXPECT_EQ(TheProfile().OfflineOrCooler(), c.offlineOrCooler);
        world.Destroy(root);
        // The frame lets the old car leave the world before the next one is spawned in the same
        // place.
        Frames(1);
    }
}

// Gear 1's peak sits at 10 for the stock engine and moves out by 1.4 % a level: level 10 gives 10
// x 1.14 = 11.4 and level 20 gives 12.8. The retry boost adds another 0.7, as much as five levels,
// which makes 13.5.
TEST_F(PlayerTest, CurvesFollowTheEngineLevelAndTheRetryBoost) {
    struct Case {
        int engineUpgrade;
        int tryAgainBoost;
        float gear1PeakTime;
    };
    // The boost at engine level 20 stretches past the engine's own 12.8.
    const Case cases[] = {{0, 0, 10.0f}, {10, 0, 11.4f}, {20, 1, 13.5f}};
    for (const Case& c : cases) {
        TheProfile().SetEngineUpgrade(c.engineUpgrade);
        TheProfile().SetTryAgainBoost(c.tryAgainBoost);
        SpawnCar();
        // Key 1 is the curve's peak; its time is the speed at which it is reached, so a wider
        // curve shows as a later key.
        EXPECT_NEAR(player->_vehicleTorque.gears[0].Keys()[1].time, c.gear1PeakTime, 1e-4f);
        world.Destroy(root);
        Frames(1);
    }
    // A purchase in the running scene takes effect at the next rebuild.
    TheProfile().SetEngineUpgrade(0);
    TheProfile().SetTryAgainBoost(0);
    SpawnCar();
    TheProfile().SetEngineUpgrade(20);
    player->SetCurveAndLimits();
    // The gear's top speed is stretched by the same factor as its curve: 20 levels x 1.4 % is 28
    // %, so 30 becomes 38.4. Writing the profile alone changes nothing on the car until
    // SetCurveAndLimits runs.
    EXPECT_NEAR(player->_vehicleTorque.maxVelocityGears[0], 30 * 1.28f, 1e-4f);
}

TEST_F(PlayerTest, StandingInFirstGearEveryDrivenWheelGetsFullLaunchTorque) {
    SpawnCar();
    Seconds(0.5f);
    player->SelectGear(1);
    // 3 x 500 x 0.8 x 1.8 x 1.1 at a standstill, with the car's scale 1.
    EXPECT_NEAR(player->VehicleTorque(*player->wheelPhysicsList[0].Get()), 2376.0f, 1.0f);
    // torqueM holds the product before the last factor: 3 x 500 x 0.8 x 1.8 = 2160. Multiplying by
    // adjustTorque, 1.1, gives the 2376 returned above. Both fields are filled by the
    // VehicleTorque call, so they are read after it.
    EXPECT_NEAR(player->torqueM, 2160.0f, 1.0f);
    EXPECT_FLOAT_EQ(player->adjustTorque, 1.1f);

    // Half the manual torque must halve the result, 2376 x 0.5 = 1188, on the rear pair only,
    // because the front pair is taken off the drive. The tolerance is wider than above since the
    // car may creep during the step.
    player->wheelManuelTorque = 0.5f;
    player->_wheels.rightFrontWheel.wheelDrive = false;
    player->_wheels.leftFrontWheel.wheelDrive = false;
    // A brake left on beforehand shows that the racing step releases it; from zero the last check
    // would prove nothing.
    for (const auto& w : player->wheelPhysicsList) w->SetBrakeTorque(55);
    TheRace().state = GameState::Normal;
    world.Tick(0.02f);
    EXPECT_FLOAT_EQ(player->wheelPhysicsList[0]->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(player->wheelPhysicsList[1]->MotorTorque(), 0.0f);
    EXPECT_NEAR(player->wheelPhysicsList[2]->MotorTorque(), 1188.0f, 5.0f);
    EXPECT_NEAR(player->wheelPhysicsList[3]->MotorTorque(), 1188.0f, 5.0f);
    for (const auto& w : player->wheelPhysicsList) EXPECT_FLOAT_EQ(w->BrakeTorque(), 0.0f);
}

TEST_F(PlayerTest, PhysicsStepBrakesByRaceState) {
    SpawnCar();
    struct Case {
        GameState state;
        // Tells whether the overheat countdown is running during the step, not whether the blast
        // has come. Only together with the Failed state does it lock the wheels.
        bool exploded;
        float brake;
    };
    // The rows separate the two conditions: a loss without a countdown and a win with one both
    // leave the brake at 55, and only a loss with one gives 100000. Racing releases the brake.
    const Case cases[] = {
        {GameState::Normal, false, 0.0f},       {GameState::Failed, true, 100000.0f}, {GameState::Failed, false, 55.0f},
        {GameState::BeforeStart, false, 55.0f}, {GameState::Victory, true, 55.0f},
    };
    for (const Case& c : cases) {
        for (const auto& w : player->wheelPhysicsList) {
            // 55 and 7 are marker values: finding them again after the step means that the step
            // did not touch that wheel.
            w->SetBrakeTorque(55);
            w->SetMotorTorque(7);
        }
        TheRace().state = c.state;
        if (c.exploded) {
            testing::StartOverheatCountdown(*player);
        } else {
            // Clears what the row before left running. Without it the plain loss, which follows
            // the exploded one, would still have the flag set and lock its wheels.
            testing::EndOverheatCountdown(*player);
        }
        world.Tick(0.02f);
        for (const auto& w : player->wheelPhysicsList) {
            EXPECT_FLOAT_EQ(w->BrakeTorque(), c.brake) << static_cast<int>(c.state) << " exploded " << c.exploded;
        }
        // Outside the race the wheels keep the last torque they were given.
        if (c.state != GameState::Normal) {
            EXPECT_FLOAT_EQ(player->wheelPhysicsList[2]->MotorTorque(), 7.0f);
        }
    }
}

TEST_F(PlayerTest, RedlineBounceRepeatsA30FrameCycle) {
    SpawnCar();
    player->SelectGear(1);
    player->KMh = 100;  // far beyond gear 1's band: the raw ratio stays above 1
    // ilkOran closes in on the raw ratio a little per call, so the number of calls is not fixed.
    // The guard turns a ratio that never gets there into a failed assertion instead of an endless
    // loop.
    int guard = 0;
    while (player->ilkOran <= 0.99f && guard++ < 1000) player->ShowGearPanel();
    ASSERT_LT(guard, 1000);

    // The frame that first crossed 0.99 is the first of the cycle: 20 frames sinking by 0.0015,
    // 9 climbing by 0.003, one frame back at 1.
    std::vector<float> expected;
    // The sinking part ends at 1 - 20 x 0.0015 = 0.97, where the climb takes over. Its ninth frame
    // reaches 0.997, and the thirtieth frame snaps to 1.
    for (int n = 1; n <= 20; ++n) expected.push_back(1.0f - 0.0015f * n);
    for (int n = 1; n <= 9; ++n) expected.push_back(0.97f + 0.003f * n);
    expected.push_back(1.0f);
    std::vector<float> seen{player->oran};
    // Starts at 1 because the crossing frame is already in the list; 60 values then cover exactly
    // two cycles, which the modulo below compares with the same 30 numbers.
    for (int frame = 1; frame < 60; ++frame) {
        player->ShowGearPanel();
        seen.push_back(player->oran);
        EXPECT_GT(player->ilkOran, 0.99f) << "the smoothing keeps following the real ratio";
    }
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_NEAR(seen[frame], expected[frame % 30], 1e-4f) << "frame " << frame;
    }
    // Frame 60 closes the second cycle at 1, and the needle angle is 90 - 180 x ratio, so -90. The
    // next call opens a third cycle at 0.9985, which gives -89.73 degrees.
    EXPECT_NEAR(NeedleDegrees(), -90.0f, 1e-2f);
    player->ShowGearPanel();
    EXPECT_NEAR(NeedleDegrees(), 0.9985f * -180 + 90, 1e-2f);

    // Falling back below 0.99 ends the bounce and resets its counter.
    player->KMh = 0;
    player->ShowGearPanel();
    // 20 is the length of the sinking part, so the next redline visit begins a full cycle instead
    // of resuming the broken one.
    EXPECT_EQ(player->pitchFloat, 20);
    EXPECT_FLOAT_EQ(player->redlineOran, 1.0f);
    EXPECT_NEAR(player->oran, player->ilkOran, 1e-6f);
    EXPECT_LT(player->oran, 0.99f);
}

TEST_F(PlayerTest, NeedleTrailsTheRatioBySevenAndAHalfPercentAFrame) {
    SpawnCar();
    player->SelectGear(3);
    player->KMh = 95;  // ratio 0.5
    player->ShowGearPanel();
    // From 0 the first frame covers 7.5 % of the gap to 0.5, which is 0.0375. The second covers
    // 7.5 % of the remaining 0.4625 and arrives at about 0.0722.
    EXPECT_NEAR(player->oran, 0.0375f, 1e-6f);
    player->ShowGearPanel();
    EXPECT_NEAR(player->oran, 0.0375f + (0.5f - 0.0375f) * 0.075f, 1e-6f);
    // Below the band the needle rests at 0 (+90 degrees) however negative the ratio.
    player->oran = player->ilkOran = 0;
    player->KMh = 40;
    player->ShowGearPanel();
    EXPECT_FLOAT_EQ(player->oran, 0.0f);
    EXPECT_NEAR(NeedleDegrees(), 90.0f, 1e-3f);
}

// A bystander routine for the neutral test: it waits far longer than the test runs, so it can
// leave the car's routine list only by being stopped. It writes through a reference, so the
// caller's flag must live as long as the routine can resume.
engine::Routine WaitForever(bool& finished) {
    co_await engine::WaitForSeconds(100);
    finished = true;
}

TEST_F(PlayerTest, NeutralDropsTheNeedleInOneAndAQuarterSecondsAndEndsTheOverheatCountdown) {
    SpawnCar();
    TheRace().state = GameState::Normal;
    // Neutral is chosen before the routines start, because a gear change itself ends them. That
    // way it is the frame spent in neutral that is seen to stop them.
    player->SelectGear(0);
    player->oran = player->ilkOran = 1;
    bool finished = false;
    player->StartRoutine(WaitForever(finished));
    testing::StartOverheatCountdown(*player);
    ASSERT_TRUE(player->overheatCountdownActive);
    Frames(1);
    EXPECT_FALSE(player->overheatCountdownActive);
    // Zero and not one: standing in neutral stops each routine the car owns, the unrelated waiting
    // one included.
    EXPECT_EQ(world.Routines().CountOwnedBy(*player), 0);
    Frames(73);
    // 1.25 s is 75 frames, so the needle loses 1/75 a frame. After 1 + 73 = 74 frames one share is
    // left, and the next frame brings it to 0.
    EXPECT_NEAR(player->oran, 1.0f / 75.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(player->oran, 0.0f, 1e-5f);
    EXPECT_NEAR(player->ilkOran, player->oran, 1e-7f);
    EXPECT_NEAR(NeedleDegrees(), 90.0f, 1e-2f);
    // Standing in neutral: no torque, least drag.
    EXPECT_FLOAT_EQ(player->wheelPhysicsList[2]->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(Body().Drag(), 0.001f);
    EXPECT_FALSE(finished);
}

TEST_F(PlayerTest, RaceReadoutsAndAirDragFollowTheSpeed) {
    SpawnCar();
    engine::GameObject* levelObject = world.CreateObject("Level");
    auto* level = levelObject->AddComponent<LevelManager>();
    level->SetEnabled(false);  // only its finish line is wanted here
    engine::GameObject* finish = world.CreateObject("Finish");
    finish->transform().SetPosition({0, 0, 400});
    level->finishLine = finish;

    struct Case {
        float kmh;
        const char* text;
        float drag;
    };
    // The text drops the fraction instead of rounding, so 99.9 shows 99. Drag is 0.0003 per km/h
    // held between 0.001 and 0.075: 125.4 gives 0.03762, 300 would give 0.09 and is capped, and
    // 0.4 would give 0.00012 and is raised to the floor.
    const Case cases[] = {
        {99.9f, "99", 0.02997f}, {125.4f, "125", 0.03762f}, {300, "300", 0.075f}, {0.4f, "0", 0.001f}};
    TheRace().state = GameState::Normal;
    for (const Case& c : cases) {
        Body().SetVelocity({0, 0, c.kmh / 3.6f});
        // Update has to come first: it derives KMh from the body's velocity, and LateUpdate then
        // shows that figure.
        player->Update();
        readouts->LateUpdate();
        EXPECT_EQ(readouts->kmhText->text, c.text);
        EXPECT_NEAR(Body().Drag(), c.drag, 1e-5f) << c.kmh;
    }
    player->transform().SetPosition({0, 0.5f, 100});
    player->Update();
    readouts->LateUpdate();
    // The car at z 100 with the finish at z 400 has a quarter of the way behind it.
    EXPECT_NEAR(readouts->playerProBar->Value(), 0.25f, 1e-5f);

    // Before the start the readouts and the drag stay as they are.
    TheRace().state = GameState::BeforeStart;
    Body().SetVelocity({0, 0, 20});
    player->Update();
    readouts->LateUpdate();
    EXPECT_EQ(readouts->kmhText->text, "0");
    EXPECT_NEAR(Body().Drag(), 0.001f, 1e-6f);
    // The speed itself is still measured before the start, 20 m/s x 3.6 = 72 km/h; only its
    // display and the drag wait for the race.
    EXPECT_NEAR(player->KMh, 72.0f, 1e-3f);
}

TEST_F(PlayerTest, LaunchPushOnlyInFirstGearNoseUpBelow15Kmh) {
    SpawnCar();
    struct Case {
        int gear;
        float kmh;
        float pitchDegrees;  // negative lifts the nose
        bool push;
    };
    // Each false row breaks one condition of the first row: the speed limit is exclusive at 15, a
    // 5 degree lift is too little, a lowered nose does not count, and neither does second gear or
    // neutral.
    const Case cases[] = {
        {1, 5, -20, true}, {1, 14.9f, -20, true}, {1, 15, -20, false}, {1, 5, -5, false},
        {1, 5, 20, false}, {2, 5, -20, false},    {0, 5, -20, false},
    };
    for (const Case& c : cases) {
        player->SelectGear(c.gear);
        // Setting KMh by hand holds only because no frame runs before the check; Update would
        // overwrite it from the body's velocity.
        player->KMh = c.kmh;
        player->transform().SetLocalRotation(engine::EulerDegrees({c.pitchDegrees, 0, 0}));
        EXPECT_EQ(player->LaunchPushDue(), c.push)
            << "gear " << c.gear << " " << c.kmh << " km/h pitch " << c.pitchDegrees;
    }
}

TEST_F(PlayerTest, LaunchPushIsAnAccelerationOf15AlongTheNose) {
    SpawnCar();
    FloatInTheAir();
    TheRace().state = GameState::Normal;
    player->wheelManuelTorque = 0;  // no engine: only the push acts
    player->SelectGear(1);
    player->transform().SetRotation(engine::EulerDegrees({-30, 0, 0}));
    world.Tick(0.02f);
    const glm::vec3 v = Body().Velocity();
    const glm::vec3 nose = player->transform().Forward();
    // One 0.02 s step at 15 m/s² gives 0.3 m/s along the nose. The second check wants nothing
    // across it, which holds only with gravity and engine both out of play.
    EXPECT_NEAR(glm::dot(v, nose), 15 * 0.02f, 2e-3f);
    EXPECT_NEAR(glm::length(v - nose * glm::dot(v, nose)), 0.0f, 2e-3f);
}

TEST_F(PlayerTest, NitroPushesInEveryForwardGearButNotInNeutral) {
    SpawnCar();
    struct Case {
        int gear;
        bool nitro;
        bool push;
    };
    const Case cases[] = {{0, true, false}, {1, true, true}, {8, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        player->SelectGear(c.gear);
        player->SetNitro(c.nitro);
        EXPECT_EQ(player->NitroPushDue(), c.push) << "gear " << c.gear;
    }

    FloatInTheAir();
    TheRace().state = GameState::Normal;
    player->wheelManuelTorque = 0;
    // A push of 30 gives 0.6 m/s in one step, far above the tolerance, where the default of 1
    // would give only 0.02.
    player->nitroMultiplierLocal = 30;
    player->SetNitro(true);
    // Neutral is tried first, so the car is still at rest when gear 3 is selected and the last
    // check sees the speed of a single push.
    player->SelectGear(0);
    world.Tick(0.02f);
    EXPECT_NEAR(glm::length(Body().Velocity()), 0.0f, 1e-4f);
    player->SelectGear(3);
    world.Tick(0.02f);
    EXPECT_NEAR(Body().Velocity().z, 30 * 0.02f, 2e-3f);
}

TEST_F(PlayerTest, AntiFlipStopsTheSpinOfATippedAirborneCarAndRecoversOnContact) {
    SpawnCar();
    FloatInTheAir();
    // Nose down 70 degrees: the rotation's x component is sin(35 deg), above the 0.45 limit.
    player->transform().SetRotation(engine::EulerDegrees({70, 0, 0}));
    Frames(1);
    // The spin is set after the frame and read after a bare Update, so no physics step can damp or
    // change it in between.
    Body().SetAngularVelocity({1, 2, 3});
    player->Update();
    EXPECT_NEAR(glm::length(Body().AngularVelocity()), 0.0f, 1e-5f);
    EXPECT_TRUE(player->rayControl);

    // Something within 2 m ahead of the nose: the car pitches back.
    engine::GameObject* wall = world.CreateObject("Wall");
    // The wall stands 1.5 m ahead of the ray's origin and is turned like the car, so its broad
    // face meets the ray inside the 2 m reach.
    wall->transform().SetPosition(player->rayCastObj->transform().Position() + player->transform().Forward() * 1.5f);
    wall->AddComponent<engine::BoxCollider>()->SetSize({5, 5, 0.2f});
    wall->transform().SetRotation(player->transform().Rotation());
    // The x spin starts at 0 so that the -0.5 can come only from the recovery; y and z must pass
    // through unchanged, unlike in the airborne case above.
    Body().SetAngularVelocity({0, 2, 3});
    player->Update();
    EXPECT_FALSE(player->rayControl);
    const glm::vec3 w = Body().AngularVelocity();
    EXPECT_NEAR(w.x, -0.5f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
    EXPECT_NEAR(w.z, 3.0f, 1e-5f);
}

TEST_F(PlayerTest, AntiFlipLeavesAGroundedOrWinningCarAlone) {
    SpawnCar();
    FloatInTheAir();
    player->transform().SetRotation(engine::EulerDegrees({70, 0, 0}));
    Frames(1);
    struct Case {
        GameState state;
        bool grounded;
    };
    // The car is tipped past the limit in both rows, so each shows one reason to leave it alone:
    // wheels on the ground, or a race already won.
    const Case cases[] = {{GameState::BeforeStart, true}, {GameState::Victory, false}};
    for (const Case& c : cases) {
        TheRace().state = c.state;
        player->wheelFDIsGrounded = player->wheelFEIsGrounded = c.grounded;
        player->wheelTDIsGrounded = player->wheelTEIsGrounded = c.grounded;
        Body().SetAngularVelocity({1, 2, 3});
        // Still rolling: a winner in the air is not yet frozen by the rest rule.
        Body().SetVelocity({0, 0, 10});
        // Cleared because the frames spent tipped in the air may have set it; the check then
        // speaks for this Update alone.
        player->rayControl = false;
        player->Update();
        EXPECT_NEAR(Body().AngularVelocity().x, 1.0f, 1e-5f) << static_cast<int>(c.state);
        EXPECT_FALSE(player->rayControl);
    }
}

TEST_F(PlayerTest, VisibleWheelsFollowTheWheelPhysics) {
    SpawnCar();
    // Half a second on the springs moves the wheels, so the meshes have to follow real suspension
    // travel.
    Seconds(0.5f);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p;
        glm::quat q;
        player->wheelPhysicsList[i]->GetWorldPose(p, q);
        const glm::vec3 shown = player->wheelMeshList[i]->transform().Position();
        EXPECT_NEAR(glm::length(shown - p), 0.0f, 1e-4f) << i;
    }
}

TEST_F(PlayerTest, NameLabelTurnsAboutItsVerticalAxisToFaceTheCamera) {
    SpawnCar();
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({10, 8, 0});
    Frames(1);
    const engine::Transform& label = player->nameCanvas->transform();
    // The target is taken at the label's own height, so the camera's 8 m of elevation must not
    // tilt the label; it turns only sideways.
    const glm::vec3 toCamera = glm::vec3(10, label.Position().y, 0) - label.Position();
    EXPECT_NEAR(glm::dot(label.Forward(), glm::normalize(toCamera)), 1.0f, 1e-5f);
    EXPECT_NEAR(label.Up().y, 1.0f, 1e-5f);
}

TEST_F(PlayerTest, NameLabelShowsTheUsernameExceptOnTheFirstLevel) {
    TheProfile().SetUsername("Ayla");
    for (int level : {1, 2}) {
        TheProfile().SetLevel(level);
        root = world.Instantiate(CarTemplateName(0));
        player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
        // The template's own label, as the race draws it: a canvas in the world with its text two levels down.
        const auto* canvas = player->nameCanvas->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << "the label is not a canvas the UI draws";
        EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);
        engine::Transform* name = player->nameCanvas->transform().GetChild(0)->GetChild(0);
        auto* text = name->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << "the label has no text widget";
        // The text is read only after a frame, which gives the car time to write the username into
        // its label. On level 1 the name is filled in as well, though the label is hidden.
        Frames(1);
        EXPECT_EQ(text->text, "Ayla");
        EXPECT_EQ(player->nameCanvas->ActiveSelf(), level != 1) << "level " << level;
        world.Destroy(root);
        Frames(1);
    }
}

TEST_F(PlayerTest, TheTemplateCarriesAnUpgradeSparkleThatWaitsToBePlayed) {
    root = world.Instantiate(CarTemplateName(0));
    player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
    Frames(2);
    engine::ParticleSystem* sparkle = player->effects.upgradeParticle.Get();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->IsPlaying());
    sparkle->Play();
    Frames(3);
    // More than 20 particles within three frames, a twentieth of a second, means that the sparkle
    // appears as soon as it is played.
    EXPECT_GT(sparkle->ParticleCount(), 20);
}

TEST_F(PlayerTest, NameLabelShowsMarkupInANameAsTyped) {
    const std::string typed = "<size=300><color=red>Ayla";
    TheProfile().SetUsername(typed);
    TheProfile().SetLevel(2);
    root = world.Instantiate(CarTemplateName(0));
    player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
    auto* text = player->nameCanvas->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    Frames(1);
    // One run holding the typed text shows that the tags were not interpreted: markup would take
    // them out of the text and raise the size to 300. The count is asserted first because the next
    // lines index run 0.
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].text, typed);
    EXPECT_EQ(text->Runs()[0].style.size, text->fontSize);
}

}  // namespace
}  // namespace game
