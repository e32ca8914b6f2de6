#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsScene.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {
namespace {

constexpr float kG = 9.81f;
constexpr float kLaunchTorque = 2376.0f;  // per wheel, gear 1 from a standstill

float RpmForSpeed(float metresPerSecond, float radius) {
    return metresPerSecond / radius * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

// The default box car (2000 kg, wheels of 0.5 m, springs 35000 N/m) standing on its springs,
// with the wheel sub-steps a race car uses.
class CarTest : public PhysicsScene {
protected:
    CarTest() { Build(); }

    void Build(float extraHeight = 0.0f) {
        settings.position = {0, BoxCarRestHeight(settings) + extraHeight, 0};
        car = BuildBoxCar(world, settings);
        body = car->GetComponent<Rigidbody>();
        wheels = BoxCarWheels(*car);
        wheels[0]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
    }

    void Motor(float torque) {
        for (WheelCollider* w : wheels) w->SetMotorTorque(torque);
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
    }
    float Speed() const { return glm::length(body->Velocity()); }

    BoxCarSettings settings;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(CarTest, AcceleratesFromRestAndRollsAtGroundSpeed) {
    Motor(kLaunchTorque);
    Run(1.0f);
    const float launch = Speed() / 1.0f;
    EXPECT_GE(launch, 0.5f * kG);
    EXPECT_LE(launch, 1.0f * kG);
    Run(2.0f);
    float speed = Speed();
    ASSERT_GT(speed, 20.0f);
    // Pulling near its grip a tyre runs a little ahead of the road, but no further than the
    // slip of its best grip: it is not spinning.
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_GT(w->rpm(), RpmForSpeed(speed, w->Radius()));
        EXPECT_LT(w->ForwardSlipRatio(), w->ForwardFriction().extremumSlip);
    }
    // Eased off to a cruise, it rolls at the ground speed.
    Motor(100.0f);
    Run(1.0f);
    speed = Speed();
    for (WheelCollider* w : wheels) {
        EXPECT_NEAR(w->rpm(), RpmForSpeed(speed, w->Radius()), 0.01f * RpmForSpeed(speed, w->Radius()));
    }
    // Straight down the road: no sideways drift, no yaw.
    EXPECT_NEAR(body->Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(body->Rotation().y, 0.0f, 1e-3f);
    EXPECT_GT(body->Velocity().z, 0.0f);
}

TEST_F(CarTest, BrakeOf1000BringsItToRestAndHoldsIt) {
    Motor(kLaunchTorque);
    Run(2.0f);
    const float before = Speed();
    Motor(0.0f);
    Brake(1000.0f);
    Run(1.0f);
    // Four brakes of 1000 N·m through 0.5 m wheels: 8000 N on 2000 kg.
    EXPECT_NEAR(before - Speed(), 4.0f, 0.4f);
    Run(before / 4.0f + 1.0f);
    EXPECT_LT(Speed(), 0.01f);
    const glm::vec3 stopped = body->Position();
    Run(2.0f);
    EXPECT_LT(glm::length(body->Position() - stopped), 1e-3f);
    for (WheelCollider* w : wheels) EXPECT_EQ(w->rpm(), 0.0f);
}

TEST_F(CarTest, HugeBrakeLocksTheWheelsWhileTheCarSlides) {
    Motor(kLaunchTorque);
    Run(3.0f);
    Motor(0.0f);
    Brake(100000.0f);
    Run(0.2f);
    const float sliding = Speed();
    ASSERT_GT(sliding, 15.0f);
    for (WheelCollider* w : wheels) {
        EXPECT_EQ(w->rpm(), 0.0f);
        EXPECT_LT(w->ForwardSlip(), -10.0f);
    }
    Run(1.0f);
    // A locked tyre slides on the curve's asymptote: half its grip.
    EXPECT_NEAR(sliding - Speed(), 0.5f * kG, 0.1f * kG);
    for (WheelCollider* w : wheels) EXPECT_EQ(w->rpm(), 0.0f);
    Run(sliding / (0.4f * kG));
    EXPECT_LT(Speed(), 0.01f);
}

TEST_F(CarTest, TorqueFarPastGripSpinsTheWheelsOnLessGrip) {
    Run(0.5f);
    Motor(4.0f * kLaunchTorque);
    Run(0.5f);
    const float before = Speed();
    Run(1.0f);
    for (WheelCollider* w : wheels) EXPECT_GT(w->ForwardSlipRatio(), w->ForwardFriction().asymptoteSlip);
    // A spinning tyre pulls with the curve's asymptote (half its grip), not its peak.
    EXPECT_NEAR(Speed() - before, 0.5f * kG, 0.1f * kG);
}

TEST_F(CarTest, StandingWithoutTorqueStaysPutForTenSeconds) {
    Run(0.5f);
    const glm::vec3 start = body->Position();
    const glm::quat startRotation = body->Rotation();
    Run(10.0f);
    EXPECT_LT(glm::length(body->Position() - start), 1e-3f);
    EXPECT_LT(std::fabs(glm::dot(body->Rotation(), startRotation)) - 1.0f, 1e-6f);
    EXPECT_LT(Speed(), 1e-4f);
    for (WheelCollider* w : wheels) EXPECT_EQ(w->rpm(), 0.0f);
}

TEST_F(CarTest, SidewaysShoveIsStoppedWithoutCreep) {
    Run(0.5f);
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    Run(1.0f);
    EXPECT_LT(std::fabs(body->Velocity().x), 0.01f);
    const glm::vec3 stopped = body->Position();
    Run(3.0f);
    EXPECT_LT(glm::length(body->Position() - stopped), 1e-3f);
}

class DroppedCarTest : public CarTest {
protected:
    DroppedCarTest() {
        world.Destroy(car);
        Step();
        Build(1.0f);
    }
};

TEST_F(DroppedCarTest, SettlesOnItsSpringsAtTheStaticCompression) {
    const float staticCompression = settings.mass * kG / (4.0f * settings.spring);
    Run(3.0f);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->Compression(), staticCompression, 2e-3f);
        EXPECT_NEAR(w->SuspensionLoad(), settings.mass * kG / 4.0f, 20.0f);
    }
    EXPECT_NEAR(body->Position().y, BoxCarRestHeight(settings), 2e-3f);
    // At rest, not bouncing: the height no longer changes.
    float low = body->Position().y;
    float high = low;
    for (int i = 0; i < 50; ++i) {
        Step();
        low = std::min(low, body->Position().y);
        high = std::max(high, body->Position().y);
    }
    EXPECT_LT(high - low, 5e-4f);
    EXPECT_LT(std::fabs(body->Velocity().y), 1e-3f);
}

TEST_F(CarTest, TriggerAcrossTheRoadReportsOneEnterPerCrossing) {
    GameObject* line = MakeStaticBox("line", {0, 1.5f, 15}, {10, 3, 1}, true);
    auto* lineEvents = line->AddComponent<ContactRecorder>();
    auto* carEvents = car->AddComponent<ContactRecorder>();
    Motor(1000.0f);
    Run(4.0f);  // ~30 m: over the line
    ASSERT_GT(body->Position().z, 25.0f);
    ASSERT_EQ(carEvents->triggerOthers.size(), 1u);
    EXPECT_EQ(carEvents->triggerOthers[0], line->GetComponent<BoxCollider>());
    ASSERT_EQ(lineEvents->triggerOthers.size(), 1u);
    EXPECT_EQ(lineEvents->triggerOthers[0]->attachedRigidbody(), body);
    // Stop, then reverse back over it.
    Motor(0.0f);
    Brake(100000.0f);
    Run(4.0f);
    Brake(0.0f);
    Motor(-1000.0f);
    Run(6.0f);
    ASSERT_LT(body->Position().z, 5.0f);
    EXPECT_EQ(carEvents->triggerOthers.size(), 2u);
    EXPECT_EQ(lineEvents->triggerOthers.size(), 2u);
    EXPECT_TRUE(carEvents->collisions.empty());
}

TEST_F(CarTest, WorldPoseSitsOnTheRoadAndTurnsWithTheSpin) {
    Run(0.5f);
    glm::vec3 position;
    glm::quat rotation;
    for (WheelCollider* w : wheels) {
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y - w->Radius(), 0.0f, 2e-3f);  // the tyre touches the road
        EXPECT_NEAR(glm::length(position - w->transform().Position()), w->SuspensionDistance() - w->Compression(),
                    1e-4f);
    }
    Motor(500.0f);
    Run(1.0f);
    WheelCollider* w = wheels[2];
    glm::quat before;
    w->GetWorldPose(position, before);
    Step();
    glm::quat after;
    w->GetWorldPose(position, after);
    // Between two steps the wheel turned by ω·dt about its axle, forwards.
    const glm::quat turn = glm::inverse(before) * after;
    const float omega = w->rpm() * 2.0f * std::numbers::pi_v<float> / 60.0f;
    EXPECT_NEAR(glm::angle(turn), omega * kStep, 1e-3f);
    EXPECT_GT(glm::axis(turn).x, 0.99f);
}

TEST_F(CarTest, WheelOffTheGroundSpinsFreelyAndTheBrakeNeverReversesIt) {
    body->SetUseGravity(false);
    body->transform().SetPosition({0, 10, 0});
    wheels[0]->SetMotorTorque(100.0f);
    Run(1.0f);
    EXPECT_FALSE(wheels[0]->isGrounded());
    // ω = T·t / (½·m·r²) = 100 / 2.5 = 40 rad/s.
    EXPECT_NEAR(wheels[0]->rpm(), 40.0f * 60.0f / (2.0f * std::numbers::pi_v<float>), 0.5f);
    wheels[0]->SetMotorTorque(0.0f);
    wheels[0]->SetBrakeTorque(50.0f);  // stops it in 2 s
    Run(1.0f);
    EXPECT_GT(wheels[0]->rpm(), 100.0f);
    Run(2.0f);
    EXPECT_EQ(wheels[0]->rpm(), 0.0f);
}

TEST_F(CarTest, RaisedCentreOfMassLoadsTheRearUnderAcceleration) {
    body->SetCenterOfMass({0.0f, 0.3f, 0.0f});
    Run(0.5f);
    const float frontAtRest = wheels[0]->SuspensionLoad();
    Motor(1500.0f);
    Run(0.5f);
    EXPECT_GT(wheels[2]->SuspensionLoad(), wheels[0]->SuspensionLoad() + 1000.0f);
    EXPECT_LT(wheels[0]->SuspensionLoad(), frontAtRest);
    EXPECT_LT(body->Rotation().x, 0.0f);  // nose up
}

// A world of its own: flat ground and the box car standing on its springs.
struct FlatGroundCar {
    FlatGroundCar() {
        w.AddSubsystem<PhysicsWorld>(w);
        w.CreateObject("Ground")->AddComponent<PlaneCollider>();
        BoxCarSettings s;
        s.position = {0, BoxCarRestHeight(s), 0};
        car = BuildBoxCar(w, s);
        wheels = BoxCarWheels(*car);
        body = car->GetComponent<Rigidbody>();
    }
    World w;
    GameObject* car = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    Rigidbody* body = nullptr;
};

// Two identical worlds, each with one car driven for 2 s; only the wheel through which the
// sub-steps are configured differs.
std::array<glm::vec3, 2> DriveWithSubstepsSetThrough(int wheelIndex, int substeps) {
    FlatGroundCar c;
    c.wheels[static_cast<size_t>(wheelIndex)]->ConfigureVehicleSubsteps(1000.0f, substeps, substeps);
    for (WheelCollider* wheel : c.wheels) wheel->SetMotorTorque(kLaunchTorque);
    for (int i = 0; i < 100; ++i) c.w.Tick(0.02f);
    return {c.body->Position(), c.body->Velocity()};
}

TEST(WheelSubsteps, ApplyToEveryWheelOfTheBodyAndAnyCountIsStable) {
    const auto viaFront = DriveWithSubstepsSetThrough(0, 1);
    const auto viaRear = DriveWithSubstepsSetThrough(3, 1);
    EXPECT_EQ(viaFront[0], viaRear[0]);
    EXPECT_EQ(viaFront[1], viaRear[1]);
    const auto fine = DriveWithSubstepsSetThrough(0, 20);
    EXPECT_NEAR(glm::length(viaFront[1]), glm::length(fine[1]), 0.02f * glm::length(fine[1]));
}

// One drive of the box car on flat ground, with twenty sub-steps a step, fixed or as the most
// an adaptive wheel takes.
struct Drive {
    const char* what;
    float launchTorque;    // N·m a wheel for the first two seconds
    float brakeTorque;     // N·m a wheel for the next second, the motor off
    bool brakeWithinGrip;  // the braked wheels roll on, well inside their grip
};
struct DriveEnd {
    glm::vec3 position;
    float speed;
    float rpm;
    int fewestSubsteps;
    int mostSubsteps;
    int firstBrakeSubsteps;
    int fewestBrakeSubsteps;
};

DriveEnd DriveBoxCar(const Drive& drive, bool adaptive) {
    FlatGroundCar c;
    c.wheels[0]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
    c.wheels[0]->SetAdaptiveSubsteps(adaptive);
    for (int i = 0; i < 25; ++i) c.w.Tick(0.02f);
    DriveEnd end{{}, 0.0f, 0.0f, 20, 0, 0, 20};
    for (int i = 0; i < 150; ++i) {
        for (WheelCollider* wheel : c.wheels) {
            wheel->SetMotorTorque(i < 100 ? drive.launchTorque : 0.0f);
            wheel->SetBrakeTorque(i < 100 ? 0.0f : drive.brakeTorque);
        }
        c.w.Tick(0.02f);
        const int substeps = c.wheels[2]->LastSubsteps();
        end.fewestSubsteps = std::min(end.fewestSubsteps, substeps);
        end.mostSubsteps = std::max(end.mostSubsteps, substeps);
        if (i == 100) end.firstBrakeSubsteps = substeps;
        if (i >= 100) end.fewestBrakeSubsteps = std::min(end.fewestBrakeSubsteps, substeps);
    }
    end.position = c.body->Position();
    end.speed = glm::length(c.body->Velocity());
    end.rpm = c.wheels[2]->rpm();
    return end;
}

// The adaptive count saves sub-steps where the tyre rolls well inside its grip and keeps them
// where it does not; either way the car ends where twenty sub-steps put it: within 2 cm and
// 0.05 m/s after three seconds (a hundredth of a second of race time at these speeds).
TEST(WheelSubsteps, AdaptiveCountEndsWhereTwentyDo) {
    // 1500 N·m on each wheel slows this car by 6 m/s², as the winner is scrubbed past the finish.
    const Drive drives[] = {
        {"gentle launch, gentle brake", 800.0f, 300.0f, true},
        {"launch, then scrubbed down like a winner", 1500.0f, 1500.0f, true},
        {"launch near the grip, hard brake", kLaunchTorque, 2000.0f, false},
        {"launch past the grip, locked wheels", 3.0f * kLaunchTorque, 100000.0f, false},
        {"launch and coast", 1500.0f, 0.0f, false},
    };
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.what);
        const DriveEnd fixed = DriveBoxCar(d, false);
        const DriveEnd adaptive = DriveBoxCar(d, true);
        EXPECT_EQ(fixed.fewestSubsteps, 20);
        EXPECT_LT(glm::length(adaptive.position - fixed.position), 0.02f);
        EXPECT_NEAR(adaptive.speed, fixed.speed, 0.05f);
        EXPECT_NEAR(adaptive.rpm, fixed.rpm, 0.01f * std::fabs(fixed.rpm) + 1.0f);
        // The launch from rest and a brake coming on take every sub-step; rolling takes one,
        // and so does a wheel rolling on under a brake it holds within its grip.
        EXPECT_EQ(adaptive.mostSubsteps, 20);
        if (d.launchTorque < 2000.0f) {
            EXPECT_EQ(adaptive.fewestSubsteps, 1);
        }
        if (d.brakeTorque > 0.0f) {
            EXPECT_EQ(adaptive.firstBrakeSubsteps, 20);
        }
        if (d.brakeWithinGrip) {
            EXPECT_EQ(adaptive.fewestBrakeSubsteps, 1);
        }
    }
}

// A car waiting at the start or stopped after the finish: undriven wheels that stand still
// take one sub-step, and the car stays where twenty sub-steps keep it, then launches the same.
struct Wait {
    const char* what;
    float brakeTorque;  // N·m a wheel while it waits
    float dropHeight;   // m above its springs' rest at the start
};
struct WaitEnd {
    glm::vec3 restPosition;
    int lastRestSubsteps;
    int firstLaunchSubsteps;
    glm::vec3 launchPosition;
};

WaitEnd WaitAndLaunch(const Wait& wait, bool adaptive) {
    FlatGroundCar c;
    c.body->transform().SetPosition(c.body->transform().Position() + glm::vec3(0, wait.dropHeight, 0));
    c.wheels[0]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
    c.wheels[0]->SetAdaptiveSubsteps(adaptive);
    for (WheelCollider* wheel : c.wheels) wheel->SetBrakeTorque(wait.brakeTorque);
    for (int i = 0; i < 150; ++i) c.w.Tick(0.02f);
    WaitEnd end{c.body->Position(), c.wheels[2]->LastSubsteps(), 0, {}};
    for (int i = 0; i < 50; ++i) {
        for (WheelCollider* wheel : c.wheels) {
            wheel->SetBrakeTorque(0.0f);
            wheel->SetMotorTorque(kLaunchTorque);
        }
        c.w.Tick(0.02f);
        if (i == 0) end.firstLaunchSubsteps = c.wheels[2]->LastSubsteps();
    }
    end.launchPosition = c.body->Position();
    return end;
}

TEST(WheelSubsteps, StandingStillTakesOneSubstepAndLaunchesWhereTwentyDo) {
    const Wait waits[] = {
        {"on its springs, free wheels", 0.0f, 0.0f},
        {"on its springs, brake on", 2000.0f, 0.0f},
        {"dropped onto its wheels", 0.0f, 0.15f},
    };
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.what);
        const WaitEnd fixed = WaitAndLaunch(w, false);
        const WaitEnd adaptive = WaitAndLaunch(w, true);
        EXPECT_EQ(fixed.lastRestSubsteps, 20);
        EXPECT_EQ(adaptive.lastRestSubsteps, 1);
        EXPECT_LT(glm::length(adaptive.restPosition - fixed.restPosition), 0.001f);
        // The motor torque of the launch brings every sub-step back at once.
        EXPECT_EQ(adaptive.firstLaunchSubsteps, 20);
        EXPECT_LT(glm::length(adaptive.launchPosition - fixed.launchPosition), 0.02f);
    }
}

// A road laid as flush boxes, the way the maps build it: the wheels roll over the joints
// without a bump, as on one long box.
TEST(WheelGround, FlushRoadBoxesRideLikeOneSurface) {
    struct Road {
        const char* what;
        float segmentLength;
    };
    float loadSpread[2] = {0.0f, 0.0f};
    const Road roads[] = {{"one box", 400.0f}, {"boxes of 5 m", 5.0f}};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(roads[r].what);
        World w;
        w.AddSubsystem<PhysicsWorld>(w);
        const int segments = static_cast<int>(400.0f / roads[r].segmentLength);
        for (int i = 0; i < segments; ++i) {
            GameObject* segment = w.CreateObject("Road");
            segment->transform().SetPosition(
                {0.0f, -0.5f, -20.0f + roads[r].segmentLength * (static_cast<float>(i) + 0.5f)});
            segment->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, roads[r].segmentLength});
        }
        BoxCarSettings s;
        s.position = {0, BoxCarRestHeight(s), 0};
        GameObject* car = BuildBoxCar(w, s);
        auto wheels = BoxCarWheels(*car);
        for (int i = 0; i < 50; ++i) w.Tick(0.02f);
        car->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
        float low = 1e9f;
        float high = 0.0f;
        for (int i = 0; i < 300; ++i) {
            for (WheelCollider* wheel : wheels)
                wheel->SetMotorTorque(60.0f);  // holds the speed against rolling resistance
            w.Tick(0.02f);
            if (i < 50) continue;  // the push settles
            ASSERT_TRUE(wheels[0]->isGrounded()) << "step " << i;
            low = std::min(low, wheels[0]->SuspensionLoad());
            high = std::max(high, wheels[0]->SuspensionLoad());
        }
        loadSpread[r] = high - low;
    }
    // The joints add nothing to the load's swing over the ride.
    EXPECT_LT(loadSpread[1], loadSpread[0] + 50.0f);
}

// Whatever the ground's shape, the wheel touches its surface: a tilted box (hit exactly in its
// own frame) and a ball (through Bullet's general cast) under a car braked still.
TEST(WheelGround, ContactLiesOnTheSurfaceOfEveryShape) {
    struct Ground {
        const char* what;
        bool ball;
    };
    for (const Ground& g : {Ground{"box tilted 5 degrees", false}, Ground{"ball of 60 m", true}}) {
        SCOPED_TRACE(g.what);
        World w;
        w.AddSubsystem<PhysicsWorld>(w);
        GameObject* ground = w.CreateObject("Ground");
        constexpr float kBall = 60.0f;
        const glm::quat tilt = glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0));
        if (g.ball) {
            ground->transform().SetPosition({0.0f, -kBall, 0.0f});
            ground->AddComponent<SphereCollider>()->SetRadius(kBall);
        } else {
            ground->transform().SetPositionAndRotation({0.0f, -0.5f, 0.0f}, tilt);
            ground->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 40.0f});
        }
        BoxCarSettings s;
        s.position = {0, BoxCarRestHeight(s) + 0.2f, 0};
        s.rotation = g.ball ? glm::quat(1, 0, 0, 0) : tilt;
        GameObject* car = BuildBoxCar(w, s);
        auto wheels = BoxCarWheels(*car);
        for (WheelCollider* wheel : wheels) wheel->SetBrakeTorque(100000.0f);
        for (int i = 0; i < 100; ++i) w.Tick(0.02f);
        for (WheelCollider* wheel : wheels) {
            ASSERT_TRUE(wheel->isGrounded());
            EXPECT_EQ(wheel->GroundCollider()->gameObject().Name(), "Ground");
            const glm::vec3 p = wheel->ContactPoint();
            if (g.ball) {
                EXPECT_NEAR(glm::length(p - glm::vec3(0.0f, -kBall, 0.0f)), kBall, 0.05f);
            } else {
                // The box's top face: half its height above its centre along its up axis.
                EXPECT_NEAR(glm::dot(p - glm::vec3(0.0f, -0.5f, 0.0f), tilt * glm::vec3(0, 1, 0)), 0.5f, 1e-3f);
            }
        }
    }
}

// Each car's wheels stand on what is under them and never on their own car: cars on two roads
// of different heights far apart, and one parked on another's roof.
TEST(WheelGround, EveryCarStandsOnWhatIsUnderItsOwnWheels) {
    World w;
    w.AddSubsystem<PhysicsWorld>(w);
    struct Road {
        const char* name;
        glm::vec3 top;  // centre of the road's top face
    };
    const Road roads[] = {{"Low road", {0.0f, 0.0f, 0.0f}}, {"High road", {40.0f, 2.0f, 0.0f}}};
    for (const Road& r : roads) {
        GameObject* road = w.CreateObject(r.name);
        road->transform().SetPosition(r.top - glm::vec3(0.0f, 0.5f, 0.0f));
        road->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 40.0f});
    }
    struct Parked {
        const char* name;
        glm::vec3 surface;  // where its wheels should come to stand
        const char* ground;
    };
    BoxCarSettings s;
    const float roof = BoxCarRestHeight(s) + 0.5f * s.bodySize.y;
    const Parked cars[] = {
        {"On the low road", roads[0].top, "Low road"},
        {"On the high road", roads[1].top, "High road"},
        {"On the roof", {0.0f, roof, 0.0f}, "On the low road"},
    };
    std::vector<std::array<WheelCollider*, 4>> wheels;
    for (const Parked& p : cars) {
        s.name = p.name;
        s.position = p.surface + glm::vec3(0.0f, BoxCarRestHeight(s) + 0.05f, 0.0f);
        wheels.push_back(BoxCarWheels(*BuildBoxCar(w, s)));
        for (WheelCollider* wheel : wheels.back()) wheel->SetBrakeTorque(100000.0f);
    }
    for (int i = 0; i < 100; ++i) w.Tick(0.02f);
    for (size_t c = 0; c < wheels.size(); ++c) {
        SCOPED_TRACE(cars[c].name);
        for (WheelCollider* wheel : wheels[c]) {
            ASSERT_TRUE(wheel->isGrounded());
            EXPECT_EQ(wheel->GroundCollider()->gameObject().Name(), cars[c].ground);
            // The roof sinks a little on the springs of the car under it.
            EXPECT_NEAR(wheel->ContactPoint().y, cars[c].surface.y, 0.05f);
        }
    }
}

}  // namespace
}  // namespace engine::testing
