#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A point that follows the player's car body without its rotation: the camera switches to it
// when the engine explodes, so the view stays steady while the car tumbles.
class TransformFixer : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerTransform;

    void Update() override;
};

}  // namespace game
