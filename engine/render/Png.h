#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG files for screenshots and checks of them: 8-bit RGBA out, 8-bit RGB or RGBA
// (not interlaced) in. Deflate comes from zlib; the rest is ours.
class Png {
public:
    [[nodiscard]] static std::vector<uint8_t> Encode(const Bitmap& image);
    // Empty, with the reason in `error`, for anything but a well-formed file of the kinds above.
    [[nodiscard]] static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    [[nodiscard]] static bool Save(const std::string& path, const Bitmap& image, std::string* error = nullptr);
    [[nodiscard]] static std::optional<Bitmap> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
