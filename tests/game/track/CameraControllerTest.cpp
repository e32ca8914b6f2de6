#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/track/CameraController.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/track/TransformFixer.h"
#include "game/ui/HUD.h"
#include "game/vehicle/Player.h"
#include "tests/game/vehicle/OverheatCountdown.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A main camera with the follow camera, and a "car" to follow standing at z = 100.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        car = world.CreateObject("CarBody");
        car->transform().SetPosition({0, 0.5f, 100});
        cameraObject = world.CreateObject("Main Camera");
        follow = cameraObject->AddComponent<CameraController>();
        follow->objectToFollow = car;
    }
    RaceContext& TheRace() { return Race(world); }

    glm::vec3 CameraPosition() const { return cameraObject->transform().Position(); }
    // Where the offset puts the camera relative to an object.
    glm::vec3 TargetPoint(const engine::GameObject& o) const {
        const engine::Transform& t = o.transform();
        return t.Position() + t.Forward() * follow->offset.z + t.Right() * follow->offset.x + t.Up() * follow->offset.y;
    }

    engine::World world;
    engine::GameObject* car = nullptr;
    engine::GameObject* cameraObject = nullptr;
    CameraController* follow = nullptr;
};

TEST_F(CameraControllerTest, ClosesOneSixthOfTheDistanceEachFrameAt60Fps) {
    world.Tick(1.0f / 60.0f);  // start: the first offset, and the first eased step
    ExpectNear(follow->offset, {7, 3, -7});
    const glm::vec3 target = TargetPoint(*car);
    ExpectNear(target, {7, 3.5f, 93});
    float remaining = glm::length(target) * 5.0f / 6.0f;
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_NEAR(glm::length(target - CameraPosition()), remaining, 1e-3f) << "frame " << frame;
        // Straight towards the target point, not along some other path.
        ExpectNear(glm::normalize(target - CameraPosition()), glm::normalize(target), 1e-4f);
        world.Tick(1.0f / 60.0f);
        remaining *= 5.0f / 6.0f;
    }
}

TEST_F(CameraControllerTest, BeforeTheRaceTheCameraWaitsAtTheHudsOffsetChoice) {
    struct Case {
        int choice;
        glm::vec3 offset;
    };
    // A choice outside 0..4 falls back to the first offset.
    const Case cases[] = {{2, {2, 3.5f, -7}}, {4, {9, 5.5f, -9}}, {7, {7, 3, -7}}, {-1, {7, 3, -7}}};
    for (const Case& c : cases) {
        engine::World scene;
        // The HUD hands its offset choice on to the race when it starts.
        Race(scene).cameraOffset = c.choice;
        engine::GameObject* target = scene.CreateObject("CarBody");
        engine::GameObject* cam = scene.CreateObject("Main Camera");
        auto* controller = cam->AddComponent<CameraController>();
        controller->objectToFollow = target;
        scene.Tick(0.15f);
        ExpectNear(controller->offset, c.offset);
        // Right, up and behind the car.
        ExpectNear(cam->transform().Position(), c.offset);
    }
}

TEST_F(CameraControllerTest, AFrameLongerThanATenthOfASecondLandsOnTheTargetLookingAtTheCar) {
    world.Tick(0.15f);
    ExpectNear(CameraPosition(), TargetPoint(*car));
    const glm::vec3 look = glm::normalize(car->transform().Position() - CameraPosition());
    ExpectNear(cameraObject->transform().Forward(), look, 1e-4f);
    // Level camera: the world's up stays up.
    EXPECT_NEAR(cameraObject->transform().Right().y, 0.0f, 1e-5f);
}

TEST_F(CameraControllerTest, OffsetIsInTheFollowedObjectsOwnAxes) {
    follow->offset = {2, 3.5f, -7};
    world.Tick(0.15f);
    follow->offset = {2, 3.5f, -7};               // Start picked the pre-race offset; put ours back
    car->transform().SetEulerAngles({0, 90, 0});  // facing +x: right is -z
    world.Tick(0.15f);
    ExpectNear(CameraPosition(), glm::vec3(0, 0.5f, 100) + glm::vec3(-7, 3.5f, -2));
}

TEST_F(CameraControllerTest, LooksTowardsTheCarAtTheLookSpeed) {
    world.Tick(0.15f);  // settled behind the car
    const glm::quat before = cameraObject->transform().Rotation();
    car->transform().SetPosition({20, 0.5f, 100});
    follow->followSpeed = 0;  // hold the camera still to see the turn alone
    world.Tick(1.0f / 60.0f);
    const glm::quat desired = engine::LookRotation(car->transform().Position() - CameraPosition());
    const glm::quat after = cameraObject->transform().Rotation();
    // lookSpeed 10 at 60 fps: a sixth of the way, blended and renormalised (not a constant-speed
    // turn, so over this wide angle the camera turns a little less than a sixth of the arc).
    const glm::quat blended = glm::normalize(glm::lerp(before, desired, 1.0f / 6.0f));
    EXPECT_NEAR(std::fabs(glm::dot(after, blended)), 1.0f, 1e-6f);
    const float total = glm::angle(glm::inverse(before) * desired);
    const float turned = glm::angle(glm::inverse(before) * after);
    EXPECT_GT(turned / total, 0.14f);
    EXPECT_LT(turned / total, 1.0f / 6.0f);
}

TEST_F(CameraControllerTest, FollowsTheCarBodyAfterAWinAndTheSteadyFollowerAfterAnExplosion) {
    engine::GameObject* levelObject = world.CreateObject("LevelManager");
    auto* level = levelObject->AddComponent<LevelManager>();
    level->SetEnabled(false);
    engine::GameObject* newCar = world.CreateObject("Car3");
    newCar->transform().SetPosition({0, 0, 300});
    engine::GameObject* newBody = world.CreateObject("CarBody", &newCar->transform());
    level->newPlayer = newCar;
    engine::GameObject* driver = world.CreateObject("Driver");
    auto* player = driver->AddComponent<Player>();
    player->SetEnabled(false);
    engine::GameObject* followerObject = world.CreateObject("playerFollower");
    followerObject->transform().SetPosition({0, 0, 500});
    followerObject->AddComponent<TransformFixer>();

    world.Tick(0.15f);
    // Start follows the object carrying the player's car component.
    EXPECT_EQ(follow->objectToFollow.Get(), driver);

    struct Case {
        GameState state;
        bool exploded;
        engine::GameObject* followed;
    };
    const Case cases[] = {
        {GameState::Normal, true, driver},         {GameState::Failed, false, driver},
        {GameState::Failed, true, followerObject}, {GameState::Victory, false, newBody},
        {GameState::Normal, false, newBody},  // a later state keeps what it followed last
    };
    for (const Case& c : cases) {
        TheRace().state = c.state;
        if (c.exploded) {
            testing::StartOverheatCountdown(*player);
        } else {
            testing::EndOverheatCountdown(*player);
        }
        world.Tick(0.15f);
        EXPECT_EQ(follow->objectToFollow.Get(), c.followed) << static_cast<int>(c.state) << " " << c.exploded;
        ExpectNear(CameraPosition(), TargetPoint(*c.followed));
    }
}

TEST_F(CameraControllerTest, AfterAnExplosionTheFramingIgnoresTheCarsTumble) {
    engine::GameObject* levelObject = world.CreateObject("LevelManager");
    levelObject->AddComponent<LevelManager>()->SetEnabled(false);
    auto* player = world.CreateObject("Driver")->AddComponent<Player>();
    player->SetEnabled(false);
    engine::GameObject* followerObject = world.CreateObject("playerFollower");
    auto* fixer = followerObject->AddComponent<TransformFixer>();
    fixer->playerTransform = car;

    TheRace().state = GameState::Failed;
    // Counting down for longer than the 3 s below, so no blast of its own moves the camera.
    testing::StartOverheatCountdown(*player, 15);
    for (int frame = 0; frame < 20; ++frame) {
        car->transform().SetPosition({0, 0.5f + frame * 0.2f, 100 + frame * 0.5f});
        car->transform().SetEulerAngles({frame * 37.0f, frame * 11.0f, 0});
        world.Tick(0.15f);
    }
    // The follower took the car's position but not its spin.
    ExpectNear(followerObject->transform().Position(), car->transform().Position());
    EXPECT_NEAR(std::fabs(followerObject->transform().Rotation().w), 1.0f, 1e-6f);
    ExpectNear(CameraPosition(), car->transform().Position() + follow->offset, 1e-3f);
}

}  // namespace
}  // namespace game
