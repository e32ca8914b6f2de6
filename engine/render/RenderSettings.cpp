/*
 * Keeps one settings object per world in its asset store, added on the first request and returned
 * by reference afterwards, and works out fog cover from it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr const char* kAssetName = "engine/RenderSettings";
}  // namespace

RenderSettings& RenderSettings::Of(World& world) {
    std::shared_ptr<RenderSettings> s = world.Assets().Load<RenderSettings>(kAssetName);
    if (!s) {
        s = std::make_shared<RenderSettings>();
        world.Assets().Add(kAssetName, s);
    }
    return *s;
}

RenderSettings& RenderSettings::Current() { return Of(World::Current()); }

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.0f;
    float visible = 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            // The floor avoids dividing by zero when both distances are equal. With start 0 and
            // end 300, a distance of 75 leaves 225 / 300 = 0.75 visible, so 0.25 is fog.
            const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
            visible = (fogEndDistance - distance) / span;
            break;
        }
        case FogMode::Exponential: visible = std::exp(-fogDensity * distance); break;
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            visible = std::exp(-d * d);
            break;
        }
    }
    return 1.0f - std::clamp(visible, 0.0f, 1.0f);
}

}  // namespace engine
