#pragma once

#include <string>

#include "engine/platform/Letterbox.h"

namespace engine {

// How the game window opens. The game is played in portrait; the default is a phone-shaped
// 540×1170 window.
struct WindowSettings {
    int width = 540;
    int height = 1170;
    std::string title = "Redline";
    bool resizable = true;
    // Below this a resize stops, so every screen keeps room for its layout.
    int minWidth = 360;
    int minHeight = 640;
    // The shapes the game lays out for, from 9:21 to 9:16; any other window shape is
    // letterboxed to the nearest of them.
    AspectRange aspect{9.0f / 21.0f, 9.0f / 16.0f};
    bool vsync = true;
    // Tests and benchmarks draw without showing the window.
    bool hidden = false;
    // Without a display SDL falls back to drawing offscreen, which a player would never see;
    // that counts as "no window" unless allowed here or asked for with SDL_VIDEODRIVER.
    bool allowOffscreen = false;
};

}  // namespace engine
