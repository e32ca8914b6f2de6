#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// The look of the procedural road surface (TextureFactory::Asphalt).
struct AsphaltStyle {
    Color base{0.30f, 0.31f, 0.33f, 1.0f};
    Color paint{0.96f, 0.96f, 0.92f, 1.0f};
    float grain = 0.07f;  // strength of the noise, ±
    int lanes = 2;        // dashed lines between lanes
    bool edgeLines = true;
    float dashFraction = 0.5f;  // share of each repeat the dash covers
    uint32_t seed = 7;
};

}  // namespace engine
