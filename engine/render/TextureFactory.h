#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/AsphaltStyle.h"

namespace engine {

class Texture;

// Pictures drawn by code, so scenes need no image files. Every one tiles seamlessly
// where it repeats and is the same for the same arguments.
class TextureFactory {
public:
    // Road surface: u runs across the road, v along it; one repeat holds one dash.
    [[nodiscard]] static std::shared_ptr<Texture> Asphalt(int size = 256, const AsphaltStyle& style = AsphaltStyle{});
    [[nodiscard]] static std::shared_ptr<Texture> Checkered(int size = 128, int cells = 8, Color a = Color::white,
                                                            Color b = Color::black);
    // White with a round alpha falloff: the default particle.
    [[nodiscard]] static std::shared_ptr<Texture> SoftDot(int size = 64);
    // Top row `top`, bottom row `bottom`.
    [[nodiscard]] static std::shared_ptr<Texture> Gradient(int width, int height, Color top, Color bottom);
    // `base` with tileable grain, for grass, sand and dirt.
    [[nodiscard]] static std::shared_ptr<Texture> Noise(int size, Color base, float grain, uint32_t seed = 1);
    [[nodiscard]] static std::shared_ptr<Texture> Solid(Color c);
};

}  // namespace engine
