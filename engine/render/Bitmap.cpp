/*
 * Keeps an image as RGBA bytes, four per pixel, row after row without padding. Get() and Set()
 * turn a coordinate into an offset in bytes_, and Blend() reads and writes through them, so all
 * three need a pixel inside the image. Flipping and halving work on the bytes directly and rely on
 * the same layout.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The sides are widened to size_t before multiplying, so the byte count of a large image does not
// overflow int.
Bitmap::Bitmap(int width, int height, Color32 fill)
    : width_(width), height_(height), bytes_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    assert(width >= 0 && height >= 0 && "image sizes cannot be negative");
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Color32 Bitmap::Get(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the image");
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void Bitmap::Set(int x, int y, Color32 c) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the image");
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
    bytes_[i + 3] = c.a;
}

void Bitmap::Blend(int x, int y, const Color& c) {
    const Color under = Get(x, y).ToColor();
    const float a = c.a < 0.0f ? 0.0f : (c.a > 1.0f ? 1.0f : c.a);
    // Colour moves from the old value towards c by a, while alpha only grows: 0.5 under 0.5 gives
    // 0.75, and an opaque pixel stays opaque.
    const Color over{under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a, under.b + (c.b - under.b) * a,
                     under.a + (1.0f - under.a) * a};
    Set(x, y, Color32::From(over));
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    // Stops at half the height, or the rows would be swapped back; with 5 rows, row 2 stays in
    // place.
    for (int y = 0; y < height_ / 2; ++y) {
        auto top = bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        auto bottom = bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

Bitmap Bitmap::HalfSize() const {
    // Each side halves rounding down but never below 1, so 5x1 becomes 2x1.
    Bitmap half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    if (Empty()) return half;
    const size_t row = static_cast<size_t>(width_) * 4;
    uint8_t* out = half.bytes_.data();
    for (int y = 0; y < half.height_; ++y) {
        // The clamp matters when a side is 1: both samples then fall on the same row or column,
        // which is counted twice.
        const size_t y0 = static_cast<size_t>(std::min(2 * y, height_ - 1));
        const size_t y1 = static_cast<size_t>(std::min(2 * y + 1, height_ - 1));
        for (int x = 0; x < half.width_; ++x) {
            const size_t x0 = static_cast<size_t>(std::min(2 * x, width_ - 1)) * 4;
            const size_t x1 = static_cast<size_t>(std::min(2 * x + 1, width_ - 1)) * 4;
            for (size_t c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 7 gives 2, not 1. Each
                // channel is averaged separately, alpha included.
                const unsigned sum = bytes_[y0 * row + x0 + c] + bytes_[y0 * row + x1 + c] + bytes_[y1 * row + x0 + c] +
                                     bytes_[y1 * row + x1 + c];
                *out++ = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace engine
