/*
 * Adds one fixed step to the object's rotation per update; at 0.25 degrees, 1440 updates make a
 * full turn.
 */
#include "game/ui/ShopPlatformRotater.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace game {

void ShopPlatformRotater::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * engine::EulerDegrees(axis * speed));
}

}  // namespace game
