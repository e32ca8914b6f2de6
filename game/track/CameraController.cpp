/*
 * Each LateUpdate moves the camera a fraction of the way to a point held at an offset from the
 * followed object, then turns it part of the way to face that object. Race events do not place the
 * camera themselves: they change the offset, the easing rates and the main camera's field of view,
 * and the following frames ease towards the new framing. Start supplies the first followed object
 * and offset, and MoveToTarget may swap the object as the race state changes.
 */
#include "game/track/CameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/race/GameState.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/track/LevelManager.h"
#include "game/track/TransformFixer.h"
#include "game/vehicle/Player.h"
#include "game/race/RaceContext.h"

namespace game {

CameraController::CameraController() {
    // After the HUD's start, which reads the offset choice from tuning.
    executionOrder_ = kExecutionOrder;
}

namespace {

// Winner's camera: swung to the side and close, then eased out once the car has stopped.
constexpr float kWinFollowSpeed = 10.0f;
constexpr glm::vec3 kWinOffset{2.2f, 1.4f, -4.0f};
constexpr float kWinFieldOfView = 80.0f;
constexpr float kWinFieldOfViewSeconds = 0.11f;
constexpr float kRestFollowSpeed = 3.0f;
constexpr float kRestLookSpeed = 5.0f;
constexpr float kRestFieldOfView = 75.0f;
constexpr float kRestFieldOfViewSeconds = 3.5f;
// The nitro's slow-motion camera, taken early when a prize line comes first.
constexpr float kNitroFollowSpeed = 1.0f;
constexpr glm::vec3 kNitroOffset{2.0f, 6.0f, -6.0f};
constexpr float kNitroFieldOfView = 86.0f;
// The loser's stop: the camera pulls up beside the car while it is braked to a halt.
constexpr float kLossPullUpSeconds = 1.5f;
constexpr glm::vec3 kLossOffset{3.5f, 3.0f, 3.5f};

// Both lambdas hold the camera by reference, so the tween must not outlive it; that is why it is
// linked to the camera and not to the controller.
void TweenFieldOfView(engine::Camera& camera, float to, float seconds) {
    engine::Tweens::FieldOfView([&camera] { return camera.fieldOfView; },
                                [&camera](float fov) { camera.fieldOfView = fov; }, to, seconds,
                                engine::TweenLink(camera));
}

}  // namespace

void CameraController::Awake() {
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void CameraController::OnRaceEvent(const RaceEvent& event) {
    engine::Camera* camera = engine::Camera::Main(world());
    switch (event.kind) {
        case RaceEventKind::Won:
            if (engine::GameObject* sun = directionalLight.Get(); sun && camera) {
                sun->transform().SetParent(&camera->transform(), true);
            }
            followSpeed = kWinFollowSpeed;
            offset = kWinOffset;
            if (camera) TweenFieldOfView(*camera, kWinFieldOfView, kWinFieldOfViewSeconds);
            break;
        case RaceEventKind::Lost:
            // The offset itself is tweened, so the point being chased glides and MoveToTarget
            // still eases after it. The pre-race offsets have a negative z, behind the car; this
            // one ends at z +3.5, so the camera finishes ahead of it.
            engine::Tweens::To<glm::vec3>([this] { return offset; }, [this](glm::vec3 o) { offset = o; }, kLossOffset,
                                          kLossPullUpSeconds, engine::TweenLink(*this));
            break;
        case RaceEventKind::PrizeLineCrossed:
            if (!Race(*this).isNitroOnline) break;
            followSpeed = kNitroFollowSpeed;
            offset = kNitroOffset;
            // Set at once, unlike the win and rest views, which tween the field of view.
            if (camera) camera->fieldOfView = kNitroFieldOfView;
            break;
        case RaceEventKind::CameToRest:
            // The offset is left alone here, so the camera keeps the side it was on and only
            // closes in more slowly.
            followSpeed = kRestFollowSpeed;
            lookSpeed = kRestLookSpeed;
            if (camera) TweenFieldOfView(*camera, kRestFieldOfView, kRestFieldOfViewSeconds);
            break;
        default: break;
    }
}

void CameraController::Start() {
    // Without a player the object already set on the component stays the followed one.
    if (Player* player = Race(*this).player.Get()) objectToFollow = &player->gameObject();
    // A stored choice out of range falls back to the first offset.
    int choice = Race(*this).cameraOffset;
    if (choice < 0 || choice >= static_cast<int>(offsetArray.size())) choice = 0;
    offset = offsetArray[choice];
}

void CameraController::LateUpdate() {
    // Moving comes first: it may change the followed object, and the look direction is measured
    // from the new camera position.
    MoveToTarget();
    LookAtTarget();
}

void CameraController::MoveToTarget() {
    const GameState state = Race(*this).state;
    if (const LevelManager* level = Race(*this).levelManager.Get()) {
        if (state == GameState::Victory) {
            const engine::GameObject* car = level->newPlayer.Get();
            if (engine::Transform* body = car ? car->transform().GetChild(0) : nullptr)
                objectToFollow = &body->gameObject();
        } else if (state == GameState::Failed && Race(*this).player.Get() &&
                   Race(*this).player.Get()->overheatCountdownActive) {
            // The exploded car tumbles; the follower moves with it without turning.
            if (TransformFixer* follower = world().FindObjectOfType<TransformFixer>()) {
                objectToFollow = &follower->gameObject();
            }
        }
    }
    const engine::GameObject* followed = objectToFollow.Get();
    if (!followed) return;
    const engine::Transform& t = followed->transform();
    const glm::vec3 target = t.Position() + t.Forward() * offset.z + t.Right() * offset.x + t.Up() * offset.y;
    // At a rate of 10 and a frame of 0.02 s the camera covers 0.2 of the remaining gap. The clamp
    // matters on slow frames: at 0.25 s the product is 2.5, which would throw the camera past its
    // target.
    const float f = engine::Clamp01(followSpeed * engine::Time::deltaTime());
    transform().SetPosition(glm::mix(transform().Position(), target, f));
}

void CameraController::LookAtTarget() {
    const engine::GameObject* followed = objectToFollow.Get();
    if (!followed) return;
    const glm::vec3 toTarget = followed->transform().Position() - transform().Position();
    glm::quat desired = engine::LookRotation(toTarget, engine::kUp);
    const glm::quat current = transform().Rotation();
    // Take the shorter way round: q and -q are the same rotation.
    if (glm::dot(current, desired) < 0.0f) desired = -desired;
    const float f = engine::Clamp01(lookSpeed * engine::Time::deltaTime());
    // A weighted sum of two unit quaternions is shorter than unit length, so it is normalised. The
    // sign flip above keeps the two from cancelling out to zero.
    transform().SetRotation(glm::normalize(current * (1.0f - f) + desired * f));
}

}  // namespace game
