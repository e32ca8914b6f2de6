#include "game/track/CameraControllerFast.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

// Eases angle a (degrees) towards b along the shorter arc.
float LerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * engine::Clamp01(t);
}

// The chase direction leans 30 degrees about its own forward axis; the roll does not move the
// camera, it only keeps the orientation the designers tuned the distance for.
constexpr float kChaseRollDegrees = 30.0f;

}  // namespace

void CameraControllerFast::LateUpdate() {
    const engine::GameObject* target = car.Get();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 carPosition = target->transform().Position();
    const float yaw = LerpAngle(transform().EulerAngles().y, rotationVector.y, rotationDamping * dt);
    const float h = engine::Lerp(transform().Position().y, carPosition.y + height, heightDamping * dt);
    glm::vec3 position =
        carPosition - (engine::EulerDegrees({0, yaw, kChaseRollDegrees}) * engine::kForward) * distance;
    position.y = h;
    transform().SetPosition(position);
    transform().LookAt(carPosition);
}

void CameraControllerFast::FixedUpdate() {
    const engine::GameObject* target = car.Get();
    if (!target) return;
    const engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!body || !camera) return;
    camera->fieldOfView = defaultFov + glm::length(body->Velocity()) * zoomRatio;
}

}  // namespace game
