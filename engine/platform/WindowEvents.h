#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Keyboard text for a focused text field, in the order it was typed.
struct TextEdit {
    // The caret keys move within the text; `extend` says shift was held (the selection grows).
    enum class Kind { Type, Backspace, Submit, Delete, Left, Right, Home, End, SelectAll };
    Kind kind = Kind::Type;
    std::string utf8;  // Type only
    bool extend = false;
};

// What one poll of the platform's event queue reported besides pointer and key input,
// which goes straight to Input.
struct WindowEvents {
    bool quitRequested = false;
    // The last focus change of the poll, when there was one.
    std::optional<bool> focus;
    // The game's new view size in window pixels (the window less its letterbox bars), when
    // the window was resized.
    std::optional<glm::ivec2> resized;
    // Typed characters and editing keys, for the UI's text fields.
    std::vector<TextEdit> text;
};

}  // namespace engine
