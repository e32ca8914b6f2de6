#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/FogMode.h"

namespace engine {

class Material;
class World;

// The scene-wide look: ambient light, fog and the sky. One per world, made on first use,
// so headless scene code sets it the same way windowed code does.
struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // A Sky material (vertical gradient); none leaves the camera's background colour.
    std::shared_ptr<Material> skybox;

    [[nodiscard]] static RenderSettings& Of(World& world);
    // The current world's settings.
    [[nodiscard]] static RenderSettings& Current();
    // How much of a surface `distance` metres away is hidden by fog, 0..1.
    [[nodiscard]] float FogAmount(float distance) const;
};

}  // namespace engine
