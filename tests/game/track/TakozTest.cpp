#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Takoz.h"

namespace game {
namespace {

// A chock on a flat road and a box "car" that slides into it, stepped one physics step a frame.
class TakozTest : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    TakozTest() : physics(world.AddSubsystem<engine::PhysicsWorld>(world)) {
        world.CreateObject("Road")->AddComponent<engine::PlaneCollider>();
        chockObject = world.CreateObject("Takoz");
        chockObject->transform().SetPosition({0.0f, 0.25f, 0.0f});
        chockObject->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 0.5f, 0.5f});
        chock = chockObject->AddComponent<Takoz>();
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~TakozTest() override { engine::Log::SetSink(previousSink); }

    engine::Rigidbody* Car(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& velocity) {
        engine::GameObject* car = world.CreateObject("Car");
        car->transform().SetPositionAndRotation(position, rotation);
        car->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.5f, 2.0f});
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetMass(1200.0f);
        body->SetUseGravity(false);
        world.Tick(kStep);
        body->SetVelocity(velocity);
        return body;
    }

    engine::World world;
    engine::PhysicsWorld& physics;
    engine::GameObject* chockObject = nullptr;
    Takoz* chock = nullptr;
    std::vector<std::string> log;
    engine::Log::Sink previousSink;
};

TEST_F(TakozTest, ACarRunningIntoTheChockIsStraightenedKeepingItsPitch) {
    // Backing into the chock, yawed, rolled and nose-up.
    const glm::quat tilted = engine::EulerDegrees({-8.0f, 25.0f, 6.0f});
    engine::Rigidbody* car = Car({0.0f, 0.6f, 2.0f}, tilted, {0.0f, 0.0f, -4.0f});
    for (int i = 0; i < 40 && log.empty(); ++i) world.Tick(kStep);
    ASSERT_FALSE(log.empty()) << "the car never touched the chock";
    EXPECT_EQ(log.back(), "ROTASYON 0");
    world.Tick(kStep);  // the new orientation lands with the next step

    const glm::quat q = car->Rotation();
    EXPECT_NEAR(q.y, 0.0f, 0.02f);
    EXPECT_NEAR(q.z, 0.0f, 0.02f);
    // What is left is a turn about the sideways axis, in the direction the nose had.
    const glm::quat expected = glm::normalize(glm::quat(tilted.w, tilted.x, 0.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 0.02f);
    EXPECT_LT(q.x * q.w, 0.0f) << "nose still up";
}

TEST_F(TakozTest, TheNudgeIsOneStepOfFiveAlongTheCarsOwnForwardWhateverItsMass) {
    // Far from the chock and the road, so the nudge is all that moves them.
    const glm::quat yawed = engine::EulerDegrees({0.0f, 90.0f, 0.0f});
    for (const float mass : {300.0f, 3000.0f}) {
        SCOPED_TRACE(mass);
        engine::Rigidbody* car = Car({50.0f, 20.0f, 50.0f}, yawed, {});
        car->SetMass(mass);
        engine::Collision contact;
        contact.rigidbody = car;
        chock->OnCollisionEnter(contact);
        world.Tick(kStep);
        // 5 m/s² for one 0.02 s step, along the car's forward (+x when yawed right) before straightening.
        EXPECT_NEAR(car->Velocity().x, 5.0f * kStep, 1e-3f);
        EXPECT_NEAR(car->Velocity().z, 0.0f, 1e-3f);
        world.Tick(kStep);
        EXPECT_NEAR(car->Velocity().x, 5.0f * kStep, 1e-3f) << "one step only";
        EXPECT_NEAR(std::abs(car->Rotation().w), 1.0f, 1e-3f) << "the yaw is gone";
        world.Destroy(&car->gameObject());
        world.Tick(kStep);
    }
}

TEST_F(TakozTest, AContactWithoutABodyIsIgnored) {
    engine::Collision contact;
    chock->OnCollisionEnter(contact);
    EXPECT_TRUE(log.empty());
}

TEST_F(TakozTest, TakozKoyPutsTheChockSevenUnitsBehindTheCar) {
    engine::GameObject* car = world.CreateObject("Car");
    car->transform().SetPosition({2.0f, 0.5f, 40.0f});
    car->transform().SetRotation(engine::EulerDegrees({0.0f, 90.0f, 0.0f}));
    chock->TakozKoy(*car);
    // Behind along the world's forward axis, whichever way the car faces.
    EXPECT_EQ(chockObject->transform().Position(), glm::vec3(2.0f, 0.5f, 33.0f));
}

}  // namespace
}  // namespace game
