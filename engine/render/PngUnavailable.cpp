#include "engine/render/Png.h"

// The browser build carries no libpng: a page has no files of its own to save to or load
// from, and its screenshots are the browser's. Every call says so instead of pretending.
namespace engine {
namespace {
constexpr const char* kReason = "PNG files are not read or written in the browser build";
}  // namespace

std::vector<uint8_t> Png::Encode(const Bitmap&) { return {}; }

std::optional<Bitmap> Png::Decode(std::span<const uint8_t>, std::string* error) {
    if (error) *error = kReason;
    return std::nullopt;
}

bool Png::Save(const std::string&, const Bitmap&, std::string* error) {
    if (error) *error = kReason;
    return false;
}

std::optional<Bitmap> Png::Load(const std::string&, std::string* error) {
    if (error) *error = kReason;
    return std::nullopt;
}

}  // namespace engine
