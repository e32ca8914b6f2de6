/*
 * Steps a small world with a car and a chase camera and checks where CameraControllerFast puts the
 * camera, where it looks and how wide it sees. The fixture leaves the controller without a car;
 * each test that needs one assigns it before calling Tick. Height is checked after one frame and
 * the full pose after settling, while the field of view is checked straight after each change of
 * speed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/track/CameraControllerFast.h"

namespace game {
namespace {

class CameraControllerFastTest : public ::testing::Test {
protected:
    CameraControllerFastTest() {
        engine::PhysicsWorld::Of(world);
        car = world.CreateObject("Car");
        car->transform().SetPosition({0, 20, 50});
        car->AddComponent<engine::BoxCollider>();
        body = car->AddComponent<engine::Rigidbody>();
        // Without this the car would fall during the long runs, and the expected positions assume
        // it stays at (0, 20, 50).
        body->SetUseGravity(false);
        cameraObject = world.CreateObject("Chase Camera");
        cameraObject->transform().SetPosition({3, 30, 10});
        camera = cameraObject->AddComponent<engine::Camera>();
        chase = cameraObject->AddComponent<CameraControllerFast>();
    }

    engine::World world;
    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraControllerFast* chase = nullptr;
};

TEST_F(CameraControllerFastTest, WithoutACarNothingMoves) {
    world.Tick(0.02f);
    EXPECT_EQ(cameraObject->transform().Position(), glm::vec3(3, 30, 10));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraControllerFastTest, EasesHeightAndYawAndSitsBehindTheCar) {
    chase->car = car;
    world.Tick(1.0f / 60.0f);
    // heightDamping 2 at 60 fps: a thirtieth of the way from 30 to 20 + 1.4.
    EXPECT_NEAR(cameraObject->transform().Position().y, 30 + (21.4f - 30) / 30.0f, 1e-4f);

    for (float yaw : {0.0f, 90.0f, -135.0f}) {
        chase->rotationVector = {0, yaw, 0};
        // Ten seconds are enough to settle: each frame leaves 29/30 of the height gap, so 8.6
        // units shrink to almost nothing, far below the 1e-2 tolerance.
        for (int frame = 0; frame < 600; ++frame) world.Tick(1.0f / 60.0f);
        const glm::vec3 behind = glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
        // The yaw comes from rotationVector alone; the car is never turned. At yaw 90 the heading
        // is (1, 0, 0), which puts the camera at (-6.4, 21.4, 50).
        const glm::vec3 expected = glm::vec3(0, 20, 50) - behind * 6.4f + glm::vec3(0, 1.4f, 0);
        const glm::vec3 p = cameraObject->transform().Position();
        EXPECT_NEAR(p.x, expected.x, 1e-2f) << yaw;
        EXPECT_NEAR(p.y, expected.y, 1e-2f) << yaw;
        EXPECT_NEAR(p.z, expected.z, 1e-2f) << yaw;
        const glm::vec3 look = glm::normalize(car->transform().Position() - p);
        EXPECT_NEAR(glm::dot(cameraObject->transform().Forward(), look), 1.0f, 1e-5f) << yaw;
    }
}

TEST_F(CameraControllerFastTest, FieldOfViewWidensWithSpeed) {
    chase->car = car;
    body->SetVelocity({0, 0, 20});
    world.Tick(0.02f);
    EXPECT_NEAR(camera->fieldOfView, 60 + 20 * 0.5f, 1e-3f);
    chase->zoomRatio = 1;
    chase->defaultFov = 50;
    // Speed is the length of the velocity, here 5, giving 50 + 5 * 1 = 55; the z part alone would
    // give 54. The drop from 70 happens within one tick, without easing.
    body->SetVelocity({3, 0, 4});
    world.Tick(0.02f);
    EXPECT_NEAR(camera->fieldOfView, 55.0f, 1e-3f);
}

}  // namespace
}  // namespace game
