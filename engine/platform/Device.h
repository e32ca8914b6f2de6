#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Window;

// Services of the device the game runs on.
class Device {
public:
    [[nodiscard]] static bool CanVibrate();
    // The game's screen in window pixels: `window`'s, else (nullptr) the portrait default the
    // headless runs use.
    [[nodiscard]] static glm::ivec2 ScreenSize(const Window* window);
    // The pixel size of the primary display, or the screen size when no display is known.
    [[nodiscard]] static glm::ivec2 DisplaySize(const Window* window);
};

// The device's vibration motor as one user holds it. A phone buzzes for `milliseconds`; a
// desktop has nothing to buzz, which each motor logs once so that the game's haptic calls are
// visible but not noisy.
class VibrationMotor {
public:
    void Vibrate(int milliseconds);

private:
    bool reported_ = false;
};

}  // namespace engine
