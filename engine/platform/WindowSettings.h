#pragma once

#include <string>

namespace engine {

// How the game window opens. The game is played in portrait; the default is a phone-shaped
// 540×1170 window.
struct WindowSettings {
    int width = 540;
    int height = 1170;
    std::string title = "Redline";
    bool resizable = true;
    bool vsync = true;
    // Tests and benchmarks draw without showing the window.
    bool hidden = false;
    // Without a display SDL falls back to drawing offscreen, which a player would never see;
    // that counts as "no window" unless allowed here or asked for with SDL_VIDEODRIVER.
    bool allowOffscreen = false;
};

}  // namespace engine
