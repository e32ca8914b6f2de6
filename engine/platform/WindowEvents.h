#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Keyboard text for a focused text field, in the order it was typed.
struct TextEdit {
    enum class Kind { Type, Backspace, Submit };
    Kind kind = Kind::Type;
    std::string utf8;  // Type only
};

// What one poll of the platform's event queue reported besides pointer and key input,
// which goes straight to Input.
struct WindowEvents {
    bool quitRequested = false;
    // The last focus change of the poll, when there was one.
    std::optional<bool> focus;
    // The new window size in window pixels, when the window was resized.
    std::optional<glm::ivec2> resized;
    // Typed characters, backspaces and the return key, for the UI's text fields.
    std::vector<TextEdit> text;
};

}  // namespace engine
