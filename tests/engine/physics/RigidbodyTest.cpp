#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsScene.h"
#include "engine/core/MathUtil.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsScene {
protected:
    // A floating 1 m cube with gravity off, far above the road.
    Rigidbody* Floating(float mass) {
        Rigidbody* body = MakeBox("floating", {0, 50, 0}, glm::vec3(1.0f), mass);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        return body;
    }
};

struct ForceModeCase {
    ForceMode mode;
    float expectedDeltaV;  // for 8 N-ish units on 4 kg over one 0.02 s step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceModeCase> {};

TEST_P(ForceModeTest, GivesTheVelocityChangeOfItsMode) {
    Rigidbody* body = Floating(4.0f);
    Step();
    body->AddForce({8.0f, 0.0f, 0.0f}, GetParam().mode);
    Step();
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedDeltaV, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
    // Forces last one step only.
    Step();
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedDeltaV, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceModeCase{ForceMode::Force, 8.0f / 4.0f * 0.02f},
                                           ForceModeCase{ForceMode::Acceleration, 8.0f * 0.02f},
                                           ForceModeCase{ForceMode::Impulse, 8.0f / 4.0f},
                                           ForceModeCase{ForceMode::VelocityChange, 8.0f}));

class TorqueModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceModeCase> {};

TEST_P(TorqueModeTest, GivesTheSpinChangeOfItsMode) {
    // A 12 kg 1 m cube has I = 12·(1 + 1)/12 = 2 kg·m² about every axis.
    Rigidbody* body = Floating(12.0f);
    body->SetMaxAngularVelocity(100.0f);
    Step();
    ASSERT_NEAR(body->InertiaTensor().z, 2.0f, 1e-4f);
    body->AddTorque({0.0f, 0.0f, 3.0f}, GetParam().mode);
    Step();
    EXPECT_NEAR(body->AngularVelocity().z, GetParam().expectedDeltaV, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TorqueModeTest,
                         ::testing::Values(ForceModeCase{ForceMode::Force, 3.0f / 2.0f * 0.02f},
                                           ForceModeCase{ForceMode::Acceleration, 3.0f * 0.02f},
                                           ForceModeCase{ForceMode::Impulse, 3.0f / 2.0f},
                                           ForceModeCase{ForceMode::VelocityChange, 3.0f}));

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsTheBody) {
    Rigidbody* body = Floating(12.0f);
    body->SetMaxAngularVelocity(100.0f);
    Step();
    // 6 N·s sideways, 1 m in front of the centre: Δv = 0.5 m/s, Δω = (r × J) / I = 3 rad/s about -y.
    body->AddForceAtPosition({6.0f, 0.0f, 0.0f}, body->WorldCenterOfMass() + glm::vec3(0, 0, 1), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().y, 3.0f, 1e-3f);
    // Relative force follows the body's heading.
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetVelocity(glm::vec3(0.0f));
    body->transform().SetRotation(EulerDegrees({0, 90, 0}));  // forward is now +x
    Step();
    body->AddRelativeForce({0, 0, 12.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragTimesStepEveryStep) {
    Rigidbody* body = Floating(2.0f);
    body->SetDrag(0.5f);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    Step(50);
    EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.5f * 0.02f), 50.0f), 1e-3f);
    // Angular drag the same way.
    body->SetAngularDrag(2.0f);
    body->SetAngularVelocity({0, 1.0f, 0});
    Step(10);
    EXPECT_NEAR(body->AngularVelocity().y, std::pow(1.0f / (1.0f + 2.0f * 0.02f), 10.0f), 1e-4f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffAndChanged) {
    Rigidbody* falling = MakeBox("falling", {0, 100, 0});
    Rigidbody* floating = Floating(1.0f);
    Run(1.0f);
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floating->Velocity().y, 0.0f);
    physics.SetGravity({0, -1.0f, 0});
    falling->SetVelocity(glm::vec3(0.0f));
    Run(1.0f);
    EXPECT_NEAR(falling->Velocity().y, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(floating->Velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityClampsSpin) {
    Rigidbody* body = Floating(1.0f);
    body->SetMaxAngularVelocity(14.0f);
    body->SetAngularVelocity({0, 40.0f, 0});
    Step();
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 14.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchFreezesAndReleasesTheBody) {
    Rigidbody* body = MakeBox("car", {0, 10, 0});
    Run(0.5f);
    ASSERT_LT(body->Velocity().y, -1.0f);
    body->SetIsKinematic(true);
    const float frozenAt = body->Position().y;
    body->AddForce({0, 1000, 0}, ForceMode::VelocityChange);
    Run(1.0f);
    EXPECT_FLOAT_EQ(body->Position().y, frozenAt);
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
    // Moved by game code, a kinematic body travels there and reports that speed.
    body->transform().SetPosition({1.0f, frozenAt, 0});
    Step();
    EXPECT_FLOAT_EQ(body->Position().x, 1.0f);
    EXPECT_NEAR(body->Velocity().x, 1.0f / 0.02f, 1e-2f);
    body->SetIsKinematic(false);
    Run(0.5f);
    EXPECT_LT(body->Position().y, frozenAt - 0.5f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody* body = Floating(1.0f);
    body->SetVelocity({0, 0, 2.0f});
    Step();
    body->transform().SetPosition({5, 20, 0});
    Step();
    EXPECT_NEAR(body->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->Position().z, 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
    // MovePosition on a dynamic body does the same.
    body->MovePosition({-3, 20, 0});
    Step();
    EXPECT_NEAR(body->Position().x, -3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, CentreOfMassOffsetMovesThePivot) {
    GameObject* o = world.CreateObject("lever");
    o->transform().SetPosition({0, 50, 0});
    o->AddComponent<BoxCollider>()->SetSize({1, 1, 4});
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->SetMass(10.0f);
    body->SetCenterOfMass({0, 0, 1.5f});
    Step();
    EXPECT_NEAR(body->WorldCenterOfMass().z, 1.5f, 1e-5f);
    // Parallel axes: I_x = m(1² + 4²)/12 + m·1.5².
    EXPECT_NEAR(body->InertiaTensor().x, 10.0f * 17.0f / 12.0f + 10.0f * 2.25f, 1e-3f);
    // A push through the centre of mass does not turn the body; one through the origin does.
    body->AddForceAtPosition({0, 5, 0}, body->WorldCenterOfMass(), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 0.0f, 1e-5f);
    body->SetVelocity(glm::vec3(0.0f));
    body->AddForceAtPosition({0, 5, 0}, body->transform().Position(), ForceMode::Impulse);
    Step();
    EXPECT_GT(std::fabs(body->AngularVelocity().x), 0.1f);
    // It spins about its centre of mass: that point stays put while the origin swings round it.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity({0, 2.0f, 0});
    const glm::vec3 pivot = body->WorldCenterOfMass();
    Run(0.5f);
    EXPECT_NEAR(glm::length(body->WorldCenterOfMass() - pivot), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body->transform().Position() - pivot), 1.5f, 1e-4f);
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsAPoseBetweenSteps) {
    Rigidbody* body = Floating(1.0f);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    body->SetVelocity({1.0f, 0, 0});
    // Half-step frames: every other frame runs a physics step.
    std::vector<float> shown;
    for (int i = 0; i < 40; ++i) {
        world.Tick(0.01f);
        shown.push_back(body->transform().Position().x);
    }
    // The first step's frame still shows the starting pose; from then on it moves every frame.
    for (size_t i = 2; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
    // The shown pose trails the simulation by at most one step, and the interpolated
    // writes never counted as moves: the body kept its own path.
    EXPECT_NEAR(body->Position().x, 0.4f, 1e-4f);
    EXPECT_LE(shown.back(), body->Position().x + 1e-6f);
    EXPECT_GE(shown.back(), body->Position().x - 0.02f - 1e-6f);
}

TEST_F(RigidbodyTest, DepenetrationIsCappedByTheBodysLimit) {
    struct Case {
        float cap;
    };
    for (const Case c : {Case{0.5f}, Case{20.0f}}) {
        World w;
        auto& p = w.AddSubsystem<PhysicsWorld>(w);
        GameObject* wall = w.CreateObject("wall");
        wall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        GameObject* o = w.CreateObject("stuck");
        o->transform().SetPosition({1.5f, 0, 0});  // half a metre into the wall
        o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMaxDepenetrationVelocity(c.cap);
        p.FixedStep(0.02f);
        const float pushed = body->Position().x - 1.5f;
        EXPECT_GT(pushed, 0.0f) << "cap " << c.cap;
        EXPECT_LE(pushed, c.cap * 0.02f + 1e-5f) << "cap " << c.cap;
        // Leaving the overlap adds no velocity of its own.
        EXPECT_NEAR(body->Velocity().x, 0.0f, 0.05f) << "cap " << c.cap;
    }
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    for (const CollisionDetectionMode mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
        World w;
        w.AddSubsystem<PhysicsWorld>(w);
        GameObject* wall = w.CreateObject("wall");
        wall->transform().SetPosition({0, 0, 10});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
        GameObject* o = w.CreateObject("bullet");
        o->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.2f));
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(mode);
        body->SetVelocity({0, 0, 200.0f});  // 4 m per step
        for (int i = 0; i < 10; ++i) w.Tick(0.02f);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(body->Position().z, 10.0f) << "a discrete body passes through";
        } else {
            EXPECT_LT(body->Position().z, 10.0f) << "a continuous body is stopped";
        }
    }
}

}  // namespace
}  // namespace engine::testing
