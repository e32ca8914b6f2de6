/*
 * Holds a colour as four plain floats with helpers to build, blend and compare them; nothing here
 * clamps, so values outside 0..1 pass through.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA in 0..1, the colour type of materials, widgets and particles.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    [[nodiscard]] glm::vec4 ToVec4() const { return {r, g, b, a}; }
    // Takes 0xRRGGBB: 0xFF8000 gives red 1, green 128/255 and blue 0. Bits above the lowest 24 are
    // ignored.
    [[nodiscard]] static Color FromHex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    // t is not limited, so 1.5 goes past b by half the distance from a.
    [[nodiscard]] static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    [[nodiscard]] static Color FromHSV(float h, float s, float v, float alpha = 1.0f);

    bool operator==(const Color&) const = default;

    static const Color white, black, red, green, blue, yellow, clear, gray;
};

}  // namespace engine
