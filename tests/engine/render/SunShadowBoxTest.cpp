/*
 * Checks the box that SunShadowBox::Fit lays around the shadowed part of a camera's view. Cases()
 * supplies pairs of sun direction and viewer, Fit turns each into a box, and MapTexel projects
 * world points through that box so the tests can reason in texels. They ask that the sampled view
 * stays clear of the map's fade band, that a portrait view uses only part of the map without
 * changing the texel size, and that texel edges hold still in the world while the camera moves.
 */
#include "engine/render/SunShadowBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

constexpr int kMap = 1024;
constexpr float kDistance = 40.0f;

// Builds right and up from forward and the world's Y axis, so forward must not be vertical: the
// cross product would be zero and could not be normalised. For a forward of +Z this gives right +X
// and up +Y. Near clip and field of view keep the defaults of ShadowViewer.
ShadowViewer LookingAlong(const glm::vec3& position, const glm::vec3& forward, float aspect) {
    ShadowViewer v;
    v.position = position;
    v.forward = glm::normalize(forward);
    v.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    v.aspect = aspect;
    return v;
}

// Where a world point lands in the map, in texels from the box's corner.
glm::vec3 MapTexel(const SunShadowBox& box, const glm::vec3& world) {
    // Clip x and y run from -1 to 1 across the box. In a box 600 texels wide, an ndc.x of 0.5
    // becomes 0.75 * 600 = 450. Depth stays in clip range for the tests to bound.
    const glm::vec4 clip = box.viewProjection * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(box.texels.x),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(box.texels.y), ndc.z};
}

// Points spread through the part of the view that receives shadows.
std::vector<glm::vec3> ViewSamples(const ShadowViewer& v, float distance) {
    std::vector<glm::vec3> points;
    const float tanHalf = std::tan(glm::radians(v.verticalFovDegrees) * 0.5f);
    // At each depth, nine points cover the centre, edge midpoints and corners of the view's
    // cross-section.
    for (const float depth : {v.nearClip, distance * 0.25f, distance * 0.5f, distance}) {
        for (const float sx : {-1.0f, 0.0f, 1.0f}) {
            for (const float sy : {-1.0f, 0.0f, 1.0f}) {
                points.push_back(v.position + v.forward * depth + v.right * (sx * depth * tanHalf * v.aspect) +
                                 v.up * (sy * depth * tanHalf));
            }
        }
    }
    return points;
}

struct Case {
    const char* name;
    glm::vec3 sun;
    ShadowViewer viewer;
};

// The portrait race camera must stay first, because the map area test takes it with front().
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"race camera behind the car, portrait",
         {0.3f, -0.8f, 0.5f},
         LookingAlong({0, 3, -6}, {0, -0.35f, 1}, 540.0f / 1170.0f)},
        {"low sun from the side", {-0.9f, -0.25f, 0.1f}, LookingAlong({2, 4, 100}, {0.1f, -0.5f, 1}, 540.0f / 1170.0f)},
        {"sun straight down, landscape", {0.0f, -1.0f, 0.0f}, LookingAlong({0, 10, 0}, {1, -1, 0.2f}, 16.0f / 9.0f)},
        {"sun from behind the camera", {0.0f, -0.5f, 1.0f}, LookingAlong({-5, 2, 40}, {0, -0.1f, 1}, 540.0f / 1170.0f)},
    };
    return cases;
}

TEST(SunShadowBoxTest, TheWholeViewFallsInsideTheFadeFreePartOfTheBox) {
    // 1024 / 12 is about 85.3 texels, and the checks below allow half a texel less. On an axis
    // where the box is 600 texels long, samples must land between about 84.8 and 515.2.
    const float fadeBand = static_cast<float>(kMap) / 12.0f;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SunShadowBox box = SunShadowBox::Fit(c.sun, c.viewer, kDistance, kMap);
        ASSERT_GE(box.texels.x, 1);
        ASSERT_LE(box.texels.x, kMap);
        ASSERT_LE(box.texels.y, kMap);
        EXPECT_FLOAT_EQ(box.mapFraction.x, static_cast<float>(box.texels.x) / kMap);
        EXPECT_FLOAT_EQ(box.mapFraction.y, static_cast<float>(box.texels.y) / kMap);
        // Where the view fills a whole map the fade band is given up, as a whole map always did.
        const float bandX = box.texels.x < kMap ? fadeBand - 0.5f : 0.0f;
        const float bandY = box.texels.y < kMap ? fadeBand - 0.5f : 0.0f;
        for (const glm::vec3& p : ViewSamples(c.viewer, kDistance)) {
            const glm::vec3 t = MapTexel(box, p);
            EXPECT_GE(t.x, bandX);
            EXPECT_LE(t.x, static_cast<float>(box.texels.x) - bandX);
            EXPECT_GE(t.y, bandY);
            EXPECT_LE(t.y, static_cast<float>(box.texels.y) - bandY);
            EXPECT_GT(t.z, -1.0f);
            EXPECT_LT(t.z, 1.0f);
            // A caster twenty metres up-sun of what it shades is still in the depth range.
            EXPECT_GT(MapTexel(box, p - glm::normalize(c.sun) * 20.0f).z, -1.0f);
        }
    }
}

TEST(SunShadowBoxTest, APortraitViewDownTheRoadNeedsUnderTwoThirdsOfTheMap) {
    const Case& race = Cases().front();
    const SunShadowBox box = SunShadowBox::Fit(race.sun, race.viewer, kDistance, kMap);
    EXPECT_LT(box.texels.x * box.texels.y, kMap * kMap * 2 / 3);
    // The texel is that of a whole map around the view's bounding sphere.
    const float tanHalf = std::tan(glm::radians(60.0f) * 0.5f);
    // The sphere is centred halfway along the 40 m view, hence the 20, and reaches the far
    // corners. With tan 30° = 0.577 the half height is 23.1 and the half width 10.7, so the radius
    // is about 32.4 m and a texel about 0.063 m. The 60 degrees above must match the viewer's
    // default field of view.
    const float radius = std::sqrt(20.0f * 20.0f + std::pow(kDistance * tanHalf * race.viewer.aspect, 2.0f) +
                                   std::pow(kDistance * tanHalf, 2.0f));
    EXPECT_NEAR(box.texelMetres, 2.0f * radius / kMap, 1e-5f);
}

TEST(SunShadowBoxTest, TexelEdgesStayPutInTheWorldAsTheCameraMoves) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SunShadowBox before = SunShadowBox::Fit(c.sun, c.viewer, kDistance, kMap);
        const glm::vec3 onRoad = c.viewer.position + c.viewer.forward * 10.0f;
        for (const float step : {0.013f, 0.4f, 3.7f}) {
            ShadowViewer moved = c.viewer;
            moved.position += glm::vec3(0.3f, 0.05f, 1.0f) * step;
            const SunShadowBox after = SunShadowBox::Fit(c.sun, moved, kDistance, kMap);
            const glm::vec3 a = MapTexel(before, onRoad);
            const glm::vec3 b = MapTexel(after, onRoad);
            // The box may start at another texel, never between two.
            EXPECT_NEAR(a.x - b.x, std::round(a.x - b.x), 2e-2f) << step;
            // A shift of 37.01 texels passes and 37.4 fails, as the sampling grid would then have
            // slid across the road.
            EXPECT_NEAR(a.y - b.y, std::round(a.y - b.y), 2e-2f) << step;
        }
    }
}

}  // namespace
}  // namespace engine
