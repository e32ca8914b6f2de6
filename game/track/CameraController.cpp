#include "game/track/CameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/track/GameState.h"
#include "game/track/LevelManager.h"
#include "game/track/TransformFixer.h"
#include "game/ui/HUD.h"
#include "game/vehicle/Player.h"

namespace game {

CameraController::CameraController() {
    // After the HUD's start, which reads the offset choice from tuning.
    executionOrder_ = kExecutionOrder;
}

void CameraController::Start() {
    if (Player::instance) objectToFollow = &Player::instance->gameObject();
    // A stored choice out of range falls back to the first offset.
    int choice = HUD::instance ? HUD::instance->cameraOffset : 0;
    if (choice < 0 || choice >= static_cast<int>(offsetArray.size())) choice = 0;
    offset = offsetArray[choice];
}

void CameraController::LateUpdate() {
    MoveToTarget();
    LookAtTarget();
}

void CameraController::MoveToTarget() {
    const GameState state = LevelManager::gameState;
    if (const LevelManager* level = LevelManager::instance) {
        if (state == GameState::Victory) {
            const engine::GameObject* car = level->newPlayer.Get();
            if (engine::Transform* body = car ? car->transform().GetChild(0) : nullptr) objectToFollow = &body->gameObject();
        } else if (state == GameState::Failed && Player::instance && Player::instance->overheatCountdownActive) {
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
    transform().SetRotation(glm::normalize(current * (1.0f - f) + desired * f));
}

}  // namespace game
