#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

// The car shop's turntable: turns its object about its own axes every frame.
class ShopPlatformRotater : public engine::Component {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    // Degrees per frame, not per second: the turn keeps pace with the drawing.
    float speed = 0.25f;

    void Update() override;
};

}  // namespace game
