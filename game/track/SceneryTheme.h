#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace game {

// The palette of one stage: sky, air and light, the ground and every prop's colour. Plain
// data; SceneryAssets paints it onto the strip's shared materials.
struct SceneryTheme {
    std::string_view name;
    // The stage's two road surfaces are road textures firstRoadTexture and firstRoadTexture + 1.
    int firstRoadTexture = 0;

    engine::Color skyTop;
    engine::Color skyHorizon;
    engine::Color skyBottom;
    float skyExponent = 1.5f;  // sharpness of the horizon band
    // The fog fades the far strip into the horizon, so it stays close to skyHorizon.
    engine::Color fogColor;
    float fogDensity = 0.006f;  // squared-exponential fog, per metre
    engine::Color ambient;
    engine::Color sunColor;
    float sunIntensity = 1.0f;

    engine::Color roadTint;
    engine::Color kerbA;  // the kerb alternates these along the road edges
    engine::Color kerbB;
    engine::Color ground;
    engine::Color hills;
    engine::Color leaves;
    engine::Color leavesAlt;
    engine::Color bark;
    engine::Color barrier;
    engine::Color rail;    // the stripe along the top of the barriers
    engine::Color accent;  // gantries, arches and billboard frames
    engine::Color stand;
    engine::Color seatsA;
    engine::Color seatsB;
    engine::Color roof;
    engine::Color pole;
    engine::Color lamp;  // glow of the lamp heads
};

}  // namespace game
