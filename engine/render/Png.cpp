#include "engine/render/Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColorTypeRgb = 2;
constexpr uint8_t kColorTypeRgba = 6;

enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<uint32_t>(crc));
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

// The byte a filter predicts from the left (a), above (b) and upper-left (c) neighbours.
uint8_t Predict(uint8_t filter, uint8_t a, uint8_t b, uint8_t c) {
    switch (filter) {
        case kSub: return a;
        case kUp: return b;
        case kAverage: return static_cast<uint8_t>((int{a} + int{b}) / 2);
        case kPaeth: return Paeth(a, b, c);
        default: return 0;
    }
}

bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const Bitmap& image) {
    const size_t width = static_cast<size_t>(image.Width());
    const size_t height = static_cast<size_t>(image.Height());
    const size_t stride = width * 4;
    const uint8_t* pixels = image.Bytes().data();

    // Each row takes the filter whose output has the smallest sum of magnitudes, the usual
    // heuristic that lets deflate find long runs in gradients and flat areas.
    std::vector<uint8_t> raw;
    raw.reserve(height * (stride + 1));
    std::vector<uint8_t> candidate(stride);
    std::vector<uint8_t> best(stride);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + y * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        uint64_t bestScore = UINT64_MAX;
        uint8_t bestFilter = kNone;
        for (uint8_t f = kNone; f <= kPaeth; ++f) {
            uint64_t score = 0;
            for (size_t i = 0; i < stride; ++i) {
                const uint8_t a = i >= 4 ? row[i - 4] : 0;
                const uint8_t b = above ? above[i] : 0;
                const uint8_t c = (above && i >= 4) ? above[i - 4] : 0;
                candidate[i] = static_cast<uint8_t>(row[i] - Predict(f, a, b, c));
                score += static_cast<uint64_t>(std::abs(static_cast<int8_t>(candidate[i])));
            }
            if (score < bestScore) {
                bestScore = score;
                bestFilter = f;
                best.swap(candidate);
            }
        }
        raw.push_back(bestFilter);
        raw.insert(raw.end(), best.begin(), best.end());
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, kColorTypeRgba, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<Bitmap> Png::Decode(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < kSignature.size() || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    size_t at = kSignature.size();
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t colorType = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    std::vector<uint8_t> packed;
    while (!sawEnd) {
        if (bytes.size() - at < 12) {
            Fail(error, "PNG file is cut short");
            return std::nullopt;
        }
        const uint32_t length = GetU32(bytes.data() + at);
        if (length > bytes.size() - at - 12) {
            Fail(error, "PNG chunk runs past the end of the file");
            return std::nullopt;
        }
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* data = type + 4;
        const uint32_t storedCrc = GetU32(data + length);
        if (crc32(0L, type, length + 4) != storedCrc) {
            Fail(error, "PNG chunk CRC mismatch");
            return std::nullopt;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) {
                Fail(error, "PNG header has the wrong size");
                return std::nullopt;
            }
            width = GetU32(data);
            height = GetU32(data + 4);
            colorType = data[9];
            const bool supported = data[8] == 8 && (colorType == kColorTypeRgb || colorType == kColorTypeRgba) &&
                                   data[10] == 0 && data[11] == 0 && data[12] == 0;
            if (!supported) {
                Fail(error, "only 8-bit RGB or RGBA PNG files without interlacing are read");
                return std::nullopt;
            }
            if (width == 0 || height == 0 || width > (1u << 15) || height > (1u << 15)) {
                Fail(error, "PNG image size is out of range");
                return std::nullopt;
            }
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += 12 + length;
    }
    if (!sawHeader) {
        Fail(error, "PNG file has no header");
        return std::nullopt;
    }

    const size_t channels = colorType == kColorTypeRgba ? 4 : 3;
    const size_t stride = width * channels;
    std::vector<uint8_t> raw(height * (stride + 1));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        Fail(error, "PNG pixel data does not inflate to the image size");
        return std::nullopt;
    }

    std::vector<uint8_t> rows(height * stride);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        if (filter > kPaeth) {
            Fail(error, "PNG row has an unknown filter");
            return std::nullopt;
        }
        const uint8_t* in = raw.data() + y * (stride + 1) + 1;
        uint8_t* row = rows.data() + y * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            const uint8_t a = i >= channels ? row[i - channels] : 0;
            const uint8_t b = above ? above[i] : 0;
            const uint8_t c = (above && i >= channels) ? above[i - channels] : 0;
            row[i] = static_cast<uint8_t>(in[i] + Predict(filter, a, b, c));
        }
    }

    Bitmap image(static_cast<int>(width), static_cast<int>(height));
    uint8_t* out = image.MutableBytes().data();
    for (size_t p = 0; p < size_t{width} * height; ++p) {
        out[p * 4] = rows[p * channels];
        out[p * 4 + 1] = rows[p * channels + 1];
        out[p * 4 + 2] = rows[p * channels + 2];
        out[p * 4 + 3] = channels == 4 ? rows[p * channels + 3] : 255;
    }
    return image;
}

bool Png::Save(const std::string& path, const Bitmap& image, std::string* error) {
    const std::vector<uint8_t> bytes = Encode(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(error, "cannot open the file for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return Fail(error, "cannot write the file");
    return true;
}

std::optional<Bitmap> Png::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot open the file");
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

}  // namespace engine
