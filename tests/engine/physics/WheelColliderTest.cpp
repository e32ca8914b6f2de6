#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsScene.h"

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
        EXPECT_NEAR(glm::length(position - w->transform().Position()), w->SuspensionDistance() - w->Compression(), 1e-4f);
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

// Two identical worlds, each with one car driven for 2 s; only the wheel through which the
// sub-steps are configured differs.
std::array<glm::vec3, 2> DriveWithSubstepsSetThrough(int wheelIndex, int substeps) {
    World w;
    w.AddSubsystem<PhysicsWorld>(w);
    w.CreateObject("Ground")->AddComponent<PlaneCollider>();
    BoxCarSettings s;
    s.position = {0, BoxCarRestHeight(s), 0};
    GameObject* car = BuildBoxCar(w, s);
    auto wheels = BoxCarWheels(*car);
    wheels[static_cast<size_t>(wheelIndex)]->ConfigureVehicleSubsteps(1000.0f, substeps, substeps);
    for (WheelCollider* wheel : wheels) wheel->SetMotorTorque(kLaunchTorque);
    for (int i = 0; i < 100; ++i) w.Tick(0.02f);
    auto* body = car->GetComponent<Rigidbody>();
    return {body->Position(), body->Velocity()};
}

TEST(WheelSubsteps, ApplyToEveryWheelOfTheBodyAndAnyCountIsStable) {
    const auto viaFront = DriveWithSubstepsSetThrough(0, 1);
    const auto viaRear = DriveWithSubstepsSetThrough(3, 1);
    EXPECT_EQ(viaFront[0], viaRear[0]);
    EXPECT_EQ(viaFront[1], viaRear[1]);
    const auto fine = DriveWithSubstepsSetThrough(0, 20);
    EXPECT_NEAR(glm::length(viaFront[1]), glm::length(fine[1]), 0.02f * glm::length(fine[1]));
}

}  // namespace
}  // namespace engine::testing
