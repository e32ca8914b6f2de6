#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A simpler chase camera: eases its yaw and height, sits `distance` behind the car and widens
// its field of view with the car's speed. Nothing happens while `car` is unset.
class CameraControllerFast : public engine::Component {
public:
    // A scene object with a rigid body.
    engine::Ref<engine::GameObject> car;
    float distance = 6.4f;
    float height = 1.4f;
    // Easing rates per second.
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;
    // Field-of-view degrees added per metre per second of the car's speed.
    float zoomRatio = 0.5f;
    float defaultFov = 60.0f;
    // Its y component is the yaw the camera eases towards, in degrees.
    glm::vec3 rotationVector{0.0f};

    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace game
