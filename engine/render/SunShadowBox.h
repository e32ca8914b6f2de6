#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where the camera stands and how it sees, as the sun's shadow box needs it.
struct ShadowViewer {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float aspect = 1.0f;
    float nearClip = 0.3f;
};

// The sun's view of what the camera shows up to some distance, fitted to the part of the
// shadow map it needs: a portrait view down the road fills well under half of a square
// map, and the software rasteriser pays for every texel it clears and every texel a
// surface reads. The texel keeps the size a map spanning the view's bounding sphere would
// give, and the box's edges sit on whole texels of a grid fixed in the sun's space, so
// shadow edges neither crawl as the camera moves nor change as the fitted area changes.
struct SunShadowBox {
    // World to the sun's clip space over the fitted area only.
    glm::mat4 viewProjection{1.0f};
    // The texels of the map the area takes, from its corner (0, 0).
    glm::ivec2 texels{0};
    // The same as a fraction of the whole map, for turning the box's 0..1 into map coordinates.
    glm::vec2 mapFraction{0.0f};
    // One texel in metres.
    float texelMetres = 0.0f;

    static SunShadowBox Fit(const glm::vec3& sunDirection, const ShadowViewer& viewer, float distance, int mapSize);
};

}  // namespace engine
