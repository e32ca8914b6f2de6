#include "game/track/Takoz.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {
constexpr float kBehindCar = 7.0f;
constexpr float kNudgeAcceleration = 5.0f;
}  // namespace

void Takoz::TakozKoy(const engine::GameObject& car) {
    transform().SetPosition(car.transform().Position() - engine::kForward * kBehindCar);
}

void Takoz::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    const glm::quat rotation = body->Rotation();
    // Mass-independent: a heavy car and a light one get the same nudge.
    body->AddForce(rotation * engine::kForward * kNudgeAcceleration, engine::ForceMode::Acceleration);
    // Keeping only x and w leaves the pitch about the sideways axis; normalised, as a rotation must be.
    const glm::quat straight(rotation.w, rotation.x, 0.0f, 0.0f);
    body->MoveRotation(glm::length(straight) > 0.0f ? glm::normalize(straight) : glm::quat(1, 0, 0, 0));
    engine::Log::Debug("ROTASYON 0");
}

}  // namespace game
