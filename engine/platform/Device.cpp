/*
 * Answers what the game asks about its device, from the open window, SDL's display mode or the
 * default window settings.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"

namespace engine {

void VibrationMotor::Vibrate(int milliseconds) {
    // reported_ belongs to one motor, so a second motor logs its own first skipped call.
    if (Device::CanVibrate() || reported_) return;
    reported_ = true;
    Log::Debug("vibration of " + std::to_string(milliseconds) + " ms skipped: this device has no vibration motor");
}

bool Device::CanVibrate() { return false; }

glm::ivec2 Device::ScreenSize(const Window* window) {
    if (window) return window->Size();
    const WindowSettings defaults;
    return {defaults.width, defaults.height};
}

glm::ivec2 Device::DisplaySize(const Window* window) {
    // SDL must have video running to know a display mode; without it, or when the query fails,
    // ScreenSize() answers.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    }
    return ScreenSize(window);
}

}  // namespace engine
