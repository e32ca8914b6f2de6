#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace engine {

// What one poll of the platform's event queue reported besides pointer and key input,
// which goes straight to Input.
struct WindowEvents {
    bool quitRequested = false;
    // The last focus change of the poll, when there was one.
    std::optional<bool> focus;
    // The new window size in window pixels, when the window was resized.
    std::optional<glm::ivec2> resized;
};

}  // namespace engine
