#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

struct ScaleCase {
    glm::vec2 screen;
    glm::vec2 reference;
    float match;
    float expected;
};

class ScaleFactorTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTable, BlendsWidthAndHeightInLogSpace) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, c.reference, c.match), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScaleFactorTable,
    ::testing::Values(
        ScaleCase{{1080, 1920}, {1080, 1920}, 0.0f, 1.0f}, ScaleCase{{540, 960}, {1080, 1920}, 0.5f, 0.5f},
        // A taller phone: width decides at 0, height at 1, the geometric mean at 0.5.
        ScaleCase{{1080, 2340}, {1080, 1920}, 0.0f, 1.0f},
        ScaleCase{{1080, 2340}, {1080, 1920}, 1.0f, 2340.0f / 1920.0f},
        ScaleCase{{1080, 2340}, {1080, 1920}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        // Twice as wide and half as tall: the log blend gives exactly 1 at 0.5 (a plain average would give 1.25).
        ScaleCase{{2160, 960}, {1080, 1920}, 0.5f, 1.0f},
        ScaleCase{{540, 1170}, {1242, 2688}, 0.25f, std::pow(540.0f / 1242, 0.75f) * std::pow(1170.0f / 2688, 0.25f)},
        // Match is clamped; a zero-sized window keeps one unit per pixel.
        ScaleCase{{1080, 2340}, {1080, 1920}, 3.0f, 2340.0f / 1920.0f}, ScaleCase{{0, 0}, {1080, 1920}, 0.5f, 1.0f}));

class CanvasScaling : public UiFixture {};

TEST_F(CanvasScaling, LayoutFollowsAReferenceResolutionChangedAtRunTime) {
    input.SetScreenSize(540, 960);
    GameObject* canvas = MakeCanvas();
    GameObject* corner = MakeRect("corner", canvas, {0, 0}, {200, 100});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {100, -100};

    auto corners = rt->GetWorldCorners();
    // Reference 1080x1920 on a 540x960 window: half a pixel per unit.
    EXPECT_NEAR(corners[1].x, 50.0f, 1e-3f);
    EXPECT_NEAR(corners[1].y, 960.0f - 50.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x - corners[1].x, 100.0f, 1e-3f);

    canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
    corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 100.0f, 1e-3f);
    EXPECT_NEAR(corners[1].y, 960.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x - corners[1].x, 200.0f, 1e-3f);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->Size({540, 960}), glm::vec2(540, 960));
}

TEST_F(CanvasScaling, WindowResizeKeepsAnchoredEdgesOnTheirEdges) {
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    GameObject* bar = MakeRect("bar", canvas, {0, 0}, {0, 100});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};

    input.SetScreenSize(1440, 1920);  // wider than the reference, same height: scale 1
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(c[3].x, 1440.0f, 1e-3f);
    EXPECT_NEAR(c[1].y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
