#pragma once

namespace engine {

// Interpolate: every frame the Transform shows the body between its last two physics poses,
// so a camera following at frame rate does not see the 50 Hz physics steps.
enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace engine
