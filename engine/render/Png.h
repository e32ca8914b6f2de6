#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG files for screenshots and checks of them, through libpng: 8-bit RGBA out; in, whatever
// a paint program saves (palette, grey, 1 to 16 bits, interlaced, with or without alpha),
// always handed back as 8-bit RGBA.
class Png {
public:
    [[nodiscard]] static std::vector<uint8_t> Encode(const Bitmap& image);
    // Empty, with the reason in `error`, for a damaged file or one over 32768 pixels a side.
    [[nodiscard]] static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    [[nodiscard]] static bool Save(const std::string& path, const Bitmap& image, std::string* error = nullptr);
    [[nodiscard]] static std::optional<Bitmap> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
