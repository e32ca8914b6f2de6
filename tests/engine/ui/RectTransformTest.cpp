/*
 * Checks where rectangles land in window pixels and how large they are in canvas units. The table
 * cases place one object under a canvas and compare two opposite corners; the hierarchy tests
 * nest, turn and scale objects. Layout fields are set after creation and read back directly, with
 * no frame ticked in between.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/MathUtil.h"

namespace engine::test {
namespace {

struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 expectedMin, expectedMax;  // window pixels, y up
};

class Placement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

// On a 1080x1920 canvas at one pixel per unit.
TEST_P(Placement, AnchorsPivotAndOffsetGiveTheScreenRectangle) {
    const PlacementCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    GameObject* o = MakeRect("o", canvas, {0, 0}, {0, 0});
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    const auto corners = rt->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so these two fix an unrotated
    // rectangle.
    EXPECT_NEAR(corners[0].x, c.expectedMin.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[0].y, c.expectedMin.y, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].x, c.expectedMax.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].y, c.expectedMax.y, 1e-3f) << c.name;
}

// Size is the anchor span times the canvas plus sizeDelta; the pivot lies at its own fraction of
// that span, moved by anchoredPosition. For "stretched with margins" the size is 1080 - 20 by 1920
// - 40, the pivot lands at (540, 960), and taking off half of 1060 by 1880 gives the minimum (10,
// 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        PlacementCase{
            "offset from centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -40}, {100, 50}, {520, 895}, {620, 945}},
        PlacementCase{"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1850}, {110, 1900}},
        PlacementCase{"pivot at far corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}, {880, 1820}, {1080, 1920}},
        PlacementCase{
            "pivot off the anchor", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {540, 960}, {640, 1010}},
        PlacementCase{"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
        PlacementCase{"stretched, shifted", {0, 0}, {1, 1}, {.5f, .5f}, {5, 5}, {0, 0}, {5, 5}, {1085, 1925}},
        PlacementCase{"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 100}, {0, 30}, {1080, 130}},
        PlacementCase{"left half", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {540, 1920}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        // GoogleTest wants unique names made of letters, digits and underscores. "stretched,
        // shifted" becomes "stretched__shifted", so new names must still differ after this
        // replacement.
        std::string n = info.param.name;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

class Hierarchy : public UiFixture {};

TEST_F(Hierarchy, ChildrenAreAnchoredInTheirParentsRectangleAndScale) {
    input.SetScreenSize(2160, 3840);  // two pixels per unit
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect("panel", canvas, {100, 0}, {400, 200});
    GameObject* child = MakeRect("child", panel, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Panel spans x 440..840, y 860..1060 in units; the child its right half.
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 640.0f * 2, 1e-2f);
    EXPECT_NEAR(c[0].y, 860.0f * 2, 1e-2f);
    EXPECT_NEAR(c[2].x, 840.0f * 2, 1e-2f);
    EXPECT_NEAR(c[2].y, 1060.0f * 2, 1e-2f);
    // Size stays in canvas units: half of 400 wide and the full 200 high, not doubled like the
    // corners.
    EXPECT_EQ(rt->Size(), glm::vec2(200, 200));
}

TEST_F(Hierarchy, TransformRotationAndScaleTurnAboutThePivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* needle = MakeRect("needle", canvas, {0, 0}, {20, 200});
    auto* rt = needle->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0};
    // A quarter turn anticlockwise lays the needle along -x from the pivot at the centre.
    needle->transform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    auto c = rt->GetWorldCorners();
    // Corners turn with the object but keep their order, so 1 and 2 are still its own top edge.
    // Their midpoint is the tip, 200 units from the pivot.
    const glm::vec2 tipLeft(c[1]);
    const glm::vec2 tipRight(c[2]);
    EXPECT_NEAR((tipLeft.x + tipRight.x) * 0.5f, 540.0f - 200.0f, 1e-2f);
    EXPECT_NEAR((tipLeft.y + tipRight.y) * 0.5f, 960.0f, 1e-2f);

    // Back to the identity rotation (w comes first), so the next checks see scale alone.
    needle->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    needle->transform().SetLocalScale({0.5f, 0.5f, 1});
    c = rt->GetWorldCorners();
    EXPECT_NEAR(c[1].y, 960.0f + 100.0f, 1e-2f);
    EXPECT_NEAR(c[0].y, 960.0f, 1e-2f);
    glm::vec2 local;
    // Local coordinates start at the pivot and undo the scale: the point is (5, 50) pixels from
    // (540, 960), and dividing by 0.5 gives (10, 100).
    ASSERT_TRUE(rt->ScreenPointToLocal({545, 1010}, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 100.0f, 1e-3f);
}

TEST_F(Hierarchy, AnObjectWithoutRectTransformCoversItsParent) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect("panel", canvas, {0, 0}, {300, 300});
    // The group has no rectangle of its own, so the child's 300 by 300 has to come from the panel
    // above it.
    GameObject* group = world.CreateObject("group", &panel->transform());
    GameObject* child = MakeRect("child", group, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<RectTransform>();
    rt->Stretch();
    EXPECT_EQ(rt->Size(), glm::vec2(300, 300));
}

}  // namespace
}  // namespace engine::test
