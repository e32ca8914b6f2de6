/*
 * Holds two corners and derives the rest on demand without ordering them, so a max below min
 * yields a negative size and contains no point.
 */
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] glm::vec2 Size() const { return max - min; }
    [[nodiscard]] float Width() const { return max.x - min.x; }
    [[nodiscard]] float Height() const { return max.y - min.y; }
    [[nodiscard]] glm::vec2 Center() const { return (min + max) * 0.5f; }
    // All four edges count as inside.
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
