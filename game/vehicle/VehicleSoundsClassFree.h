#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

// Engine sound settings of the player's car.
struct VehicleSoundsClassFree {
    // Highest engine-sound pitch; scales the pitch curve.
    float speedOfEngineSound = 3.5f;
    // The looping engine sound; none means a silent car.
    std::shared_ptr<engine::AudioClip> engineSound;
};

}  // namespace game
