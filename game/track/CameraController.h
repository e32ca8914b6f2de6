#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct RaceEvent;

// The race's follow camera, on the main camera. It keeps an offset from the followed object in
// that object's own axes, eases towards it and turns smoothly to look at it. After a win it
// follows the car body, after an engine explosion the steady follower point. It frames the
// finish from the race's events: the winner's swing, the loser's pull-up, the slow-motion view
// of the finish nitro and the ease-out once the winner is at rest.
class CameraController : public engine::Component {
public:
    static constexpr int kExecutionOrder = 10;

    CameraController();

    engine::Ref<engine::GameObject> objectToFollow;
    // x to the right, y up, z forward of the followed object, in its own axes.
    glm::vec3 offset{0.0f};
    // Pre-race offsets by the HUD's offset choice.
    std::array<glm::vec3, 5> offsetArray{glm::vec3{7, 3, -7}, glm::vec3{7, 3, -7}, glm::vec3{2, 3.5f, -7},
                                         glm::vec3{6, 4.5f, -10}, glm::vec3{9, 5.5f, -9}};
    // Easing rates per second.
    float followSpeed = 10.0f;
    float lookSpeed = 10.0f;
    // The scene's sun; the player's finish hangs it on the camera.
    engine::Ref<engine::GameObject> directionalLight;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void MoveToTarget();
    void LookAtTarget();

private:
    void OnRaceEvent(const RaceEvent& event);
};

}  // namespace game
