/*
 * Paints pictures pixel by pixel into a Bitmap, then moves it into a new shared Texture with a
 * wrap and filter to suit. The grainy surfaces come from one chain: an integer hash gives values
 * at lattice points, smooth interpolation joins them, and four octaves add up to a grain that
 * brightens or darkens a base colour. Nothing is kept between calls, so the arguments alone decide
 * the pixels.
 */
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Unsigned arithmetic wraps by definition, so equal inputs mix to equal values everywhere. The
// shifts carry high bits down into the low ones, which callers pick out with masks.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// The double modulo wraps negative coordinates too: with period 8, -1 becomes 7 and 8 becomes 0.
// The last cell thus borrows the first lattice point, which closes the tile. Results run from 0 to
// 1 inclusive.
float Lattice(int x, int y, int period, uint32_t seed) {
    const auto wx = static_cast<uint32_t>(((x % period) + period) % period);
    const auto wy = static_cast<uint32_t>(((y % period) + period) % period);
    return static_cast<float>(Hash(wx, wy, seed) & 0xFFFFu) / 65535.0f;
}

// Value noise that wraps every `period` cells, so the texture tiles.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // These weights have zero slope at both ends, so cell borders show no creases; fx = 0.25 gives
    // 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Lattice(x0, y0, period, seed);
    const float b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed);
    const float d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Four octaves in -1..1, tiling over the unit square.
float Grain(float u, float v, uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    // The periods run 8, 16, 32, 64. The coordinates are scaled by the same whole number that the
    // lattice wraps at, so each octave meets itself at u or v = 1.
    int period = 8;
    for (int octave = 0; octave < 4; ++octave) {
        sum += (ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                           seed + static_cast<uint32_t>(octave)) *
                    2.0f -
                1.0f) *
               weight;
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // The weights add up to 0.9375; dividing by that restores the full range.
    return sum / total;
}

// Coverage of the band [from, to] at `x`, softened over `soft` on each side.
float Band(float x, float from, float to, float soft) {
    // Each ramp is `soft` wide in total and centred on its edge, where it gives 0.5. `soft` is a
    // divisor, so it must not be zero.
    auto step = [soft](float e, float v) { return std::clamp((v - e) / soft + 0.5f, 0.0f, 1.0f); };
    return step(from, x) * (1.0f - step(to, x));
}

Color Shade(const Color& c, float amount) {
    return {std::clamp(c.r + amount, 0.0f, 1.0f), std::clamp(c.g + amount, 0.0f, 1.0f),
            std::clamp(c.b + amount, 0.0f, 1.0f), c.a};
}

}  // namespace

// Each pixel is built in layers: grained base, light stones, then paint blended on top.
// Coordinates are taken at pixel centres, so the first and last columns lie equally far from the
// tile's borders.
std::shared_ptr<Texture> TextureFactory::Asphalt(int size, const AsphaltStyle& style) {
    Bitmap image(size, size);
    const float px = 1.0f / static_cast<float>(size);
    const float edgeFrom = 0.035f;
    const float edgeTo = 0.065f;
    const float dashHalf = 0.012f;
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * px;
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * px;
            const float grain = Grain(u, v, style.seed);
            // Sparse light stones of the aggregate.
            const uint32_t h = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), style.seed + 99);
            // The low byte picks about 4% of the pixels (10 values of 256); the next byte sets how
            // bright each is, up to 0.08.
            const float stone = (h & 0xFFu) < 10 ? 0.08f * static_cast<float>((h >> 8) & 0xFFu) / 255.0f : 0.0f;
            Color c = Shade(style.base, grain * style.grain + stone);

            float paint = 0.0f;
            if (style.edgeLines) {
                paint = std::max(paint, Band(u, edgeFrom, edgeTo, px));
                paint = std::max(paint, Band(u, 1.0f - edgeTo, 1.0f - edgeFrom, px));
            }
            // Lines are drawn between lanes only: one lane has none, two have a single line at u =
            // 0.5.
            for (int lane = 1; lane < style.lanes; ++lane) {
                const float centre = static_cast<float>(lane) / static_cast<float>(style.lanes);
                // Centred in v, so the gap straddles the repeat: a fraction of 0.5 paints 0.25 to
                // 0.75, and 1 gives an unbroken line.
                const float dash = Band(v, 0.5f - style.dashFraction * 0.5f, 0.5f + style.dashFraction * 0.5f, px);
                paint = std::max(paint, Band(u, centre - dashHalf, centre + dashHalf, px) * dash);
            }
            // Worn paint: the grain shows through it a little.
            paint *= 0.88f + 0.12f * grain;
            c = Color::Lerp(c, Shade(style.paint, grain * 0.04f), std::clamp(paint, 0.0f, 1.0f));
            c.a = 1.0f;
            image.Set(x, y, Color32::From(c));
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> TextureFactory::Checkered(int size, int cells, Color a, Color b) {
    Bitmap image(size, size);
    // At least one cell is drawn; an even count keeps the colours alternating across the repeat.
    cells = std::max(cells, 1);
    const Color32 ca = Color32::From(a);
    const Color32 cb = Color32::From(b);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads a remainder over the cells: size 10 with 4 cells
            // gives widths 3, 2, 3, 2.
            const int cx = x * cells / size;
            const int cy = y * cells / size;
            image.Set(x, y, ((cx + cy) % 2 == 0) ? ca : cb);
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> TextureFactory::SoftDot(int size) {
    Bitmap image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r2 = dx * dx + dy * dy;
            // Squaring makes the fade reach zero without a visible rim: halfway out, r2 = 0.25
            // gives 0.5625. The colour stays white even at zero alpha, so filtering blends in no
            // dark fringe.
            const float falloff = r2 < 1.0f ? (1.0f - r2) * (1.0f - r2) : 0.0f;
            image.Set(x, y, Color32::From({1.0f, 1.0f, 1.0f, falloff}));
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureWrap::Clamp, TextureFilter::Linear);
}

std::shared_ptr<Texture> TextureFactory::Gradient(int width, int height, Color top, Color bottom) {
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 puts t = 1 on the last row; a single row takes `top` and avoids 0
        // / 0.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const Color32 c = Color32::From(Color::Lerp(top, bottom, t));
        for (int x = 0; x < width; ++x) image.Set(x, y, c);
    }
    // Clamped, so linear filtering does not mix the bottom row into the top one.
    return std::make_shared<Texture>(std::move(image), TextureWrap::Clamp, TextureFilter::Linear);
}

std::shared_ptr<Texture> TextureFactory::Noise(int size, Color base, float grain, uint32_t seed) {
    Bitmap image(size, size);
    const float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float g = Grain((static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px, seed);
            // `grain` is the largest brightness change either way; the alpha of `base` is kept.
            image.Set(x, y, Color32::From(Shade(base, g * grain)));
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> TextureFactory::Solid(Color c) {
    return std::make_shared<Texture>(Bitmap(1, 1, Color32::From(c)), TextureWrap::Repeat, TextureFilter::Nearest);
}

}  // namespace engine
