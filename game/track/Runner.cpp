/*
 * Raises speed by game time while it is below 1, then moves by it each frame.
 */
#include "game/track/Runner.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Runner::Update() {
    if (speed < 1.0f) speed += acceleration * engine::Time::deltaTime();
    transform().Translate(engine::kForward * speed);
}

}  // namespace game
