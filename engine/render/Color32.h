#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// One 8-bit RGBA pixel, the storage unit of images and textures.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Color32&) const = default;

    [[nodiscard]] static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    [[nodiscard]] Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

private:
    static uint8_t ToByte(float v) {
        const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
    }
};

}  // namespace engine
