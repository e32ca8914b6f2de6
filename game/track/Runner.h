#pragma once

#include "engine/core/Component.h"

namespace game {

// A prop that rolls forward along the world's forward axis, picking up speed until it moves
// one unit per frame.
class Runner : public engine::Component {
public:
    // Distance per frame (not per second): the prop is scenery and runs with the frame rate.
    float speed = 0.01f;
    // Growth of `speed` per second of game time while it is below 1.
    float acceleration = 1.0f;

    void Update() override;
};

}  // namespace game
