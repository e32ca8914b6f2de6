#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Services of the device the game runs on.
class Device {
public:
    // A phone buzzes for `milliseconds`; a desktop has nothing to buzz, which is logged
    // once per run so that the game's haptic calls are visible but not noisy.
    static void Vibrate(int milliseconds);
    [[nodiscard]] static bool CanVibrate();
    // The game's screen in window pixels: the open window, else the portrait default the
    // headless runs use.
    [[nodiscard]] static glm::ivec2 ScreenSize();
    // The pixel size of the primary display, or the screen size when no display is known.
    [[nodiscard]] static glm::ivec2 DisplaySize();
};

}  // namespace engine
