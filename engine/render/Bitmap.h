#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

// (Named Bitmap, not Image: engine::Image is the user-interface picture widget.)
// RGBA8 pixels in rows from the top row down, the way pictures are stored on disk.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }

    [[nodiscard]] Color32 Get(int x, int y) const;
    void Set(int x, int y, Color32 c);
    // Blends `c` over the pixel by its alpha.
    void Blend(int x, int y, const Color& c);

    // Four bytes per pixel, row after row.
    [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes_; }
    [[nodiscard]] std::vector<uint8_t>& MutableBytes() { return bytes_; }

    void FlipVertically();
    // The next smaller mip level: half the width and height (at least 1), each pixel the
    // rounded mean of the 2x2 block it covers. An odd size's last row or column is left out,
    // and a single row or column is averaged with itself.
    [[nodiscard]] Bitmap HalfSize() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
