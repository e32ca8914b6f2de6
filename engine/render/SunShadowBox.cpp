#include "engine/render/SunShadowBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The fitted area grows and shrinks in steps of this many texels, so small camera moves
// leave it alone.
constexpr int kTexelStep = 16;

}  // namespace

SunShadowBox SunShadowBox::Fit(const glm::vec3& sunDirection, const ShadowViewer& viewer, float distance, int mapSize) {
    const glm::vec3 dir = glm::normalize(sunDirection);
    const float tanHalf = std::tan(glm::radians(viewer.verticalFovDegrees) * 0.5f);
    const float half = distance * 0.5f;
    const float radius = std::sqrt(half * half + std::pow(distance * tanHalf * viewer.aspect, 2.0f) +
                                   std::pow(distance * tanHalf, 2.0f));
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    const glm::vec3 centre = glm::vec3(view * glm::vec4(viewer.position + viewer.forward * half, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);

    // The eight corners of the view between the near plane and `distance`, in the sun's space.
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const float depth : {viewer.nearClip, distance}) {
        const glm::vec3 middle = viewer.position + viewer.forward * depth;
        const glm::vec3 across = viewer.right * (depth * tanHalf * viewer.aspect);
        const glm::vec3 upward = viewer.up * (depth * tanHalf);
        for (const glm::vec3& corner :
             {middle - across - upward, middle - across + upward, middle + across - upward, middle + across + upward}) {
            const glm::vec2 p(view * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // Shadows fade out over the last twelfth of a map's width; that band lies outside the view.
    const float margin = (static_cast<float>(mapSize) / 12.0f + 1.0f) * texel;
    lo -= margin;
    hi += margin;
    const float step = texel * static_cast<float>(kTexelStep);
    glm::vec2 from = glm::floor(lo / step) * step;
    glm::vec2 to = glm::ceil(hi / step) * step;
    // The view lies inside its bounding sphere, so a whole map always holds it; only the
    // margin can overflow, and it is trimmed evenly.
    const float whole = texel * static_cast<float>(mapSize);
    for (int axis = 0; axis < 2; ++axis) {
        if (to[axis] - from[axis] <= whole) continue;
        const float middle = std::floor((from[axis] + to[axis]) * 0.5f / texel) * texel;
        from[axis] = middle - whole * 0.5f;
        to[axis] = middle + whole * 0.5f;
    }

    SunShadowBox box;
    box.texels = glm::clamp(glm::ivec2(glm::round((to - from) / texel)), glm::ivec2(1), glm::ivec2(mapSize));
    box.mapFraction = glm::vec2(box.texels) / static_cast<float>(mapSize);
    box.texelMetres = texel;
    const glm::mat4 projection =
        glm::orthoLH_NO(from.x, from.x + static_cast<float>(box.texels.x) * texel, from.y,
                        from.y + static_cast<float>(box.texels.y) * texel, centre.z - radius * 3.0f, centre.z + radius);
    box.viewProjection = projection * view;
    return box;
}

}  // namespace engine
