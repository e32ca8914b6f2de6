/*
 * Fits the game's view into a window by trimming at most one dimension, and converts that view to
 * framebuffer pixels.
 */
#include "engine/platform/Letterbox.h"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

ViewRect Letterbox::Fit(glm::ivec2 window, AspectRange range) {
    ViewRect view{{0, 0}, window};
    // A window without area is returned whole, which also avoids dividing by zero.
    if (window.x <= 0 || window.y <= 0) return view;
    const float aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
    if (range.widest > 0.0f && aspect > range.widest) {
        // For a 1280x720 window and a widest ratio of 9:16, the width becomes 405 and the offset
        // (437, 0).
        view.size.x = static_cast<int>(std::lround(static_cast<float>(window.y) * range.widest));
    } else if (range.narrowest > 0.0f && aspect < range.narrowest) {
        view.size.y = static_cast<int>(std::lround(static_cast<float>(window.x) / range.narrowest));
    }
    view.offset = (window - view.size) / 2;
    return view;
}

ViewRect Letterbox::Scaled(const ViewRect& view, glm::ivec2 window, glm::ivec2 drawable) {
    if (window.x <= 0 || window.y <= 0 || drawable == window) return view;
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
    const glm::ivec2 offset(glm::round(glm::vec2(view.offset) * scale));
    // Both edges are rounded and the size is their difference, so edges stay on their scaled
    // positions: at scale 1.5, offset 1 and size 3 give 2 to 6, size 4.
    const glm::ivec2 end(glm::round(glm::vec2(view.offset + view.size) * scale));
    return {offset, end - offset};
}

}  // namespace engine
