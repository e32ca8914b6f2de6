#pragma once

namespace engine {

// Discrete tests overlaps at step poses only; the continuous modes sweep the body when it moves
// further than its own size in one step, so a fast car cannot pass through a thin wall.
// Bullet has one swept test, so the three continuous modes behave alike.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace engine
