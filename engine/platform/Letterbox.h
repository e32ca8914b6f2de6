#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The width-to-height ratios a game lays itself out for; 0 leaves that side open.
struct AspectRange {
    float narrowest = 0.0f;
    float widest = 0.0f;
};

// A rectangle of a window, with the origin at the bottom left.
struct ViewRect {
    glm::ivec2 offset{0, 0};
    glm::ivec2 size{0, 0};

    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The part of a window the game draws in and takes the pointer from: the largest centred
// rectangle whose ratio lies in the range. A window of another shape gets black bars (at the
// sides when too wide, above and below when too tall) instead of a stretched or broken layout.
class Letterbox {
public:
    [[nodiscard]] static ViewRect Fit(glm::ivec2 window, AspectRange range);
    // The same rectangle in framebuffer pixels, which a high-density display has more of.
    [[nodiscard]] static ViewRect Scaled(const ViewRect& view, glm::ivec2 window, glm::ivec2 drawable);
};

}  // namespace engine
