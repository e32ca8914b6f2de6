#include "engine/ui/HorizontalLayoutGroup.h"

#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

class LayoutGroup : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas();
    GameObject* strip = MakeRect("strip", canvas, {0, 0}, {1000, 200}, false);
    HorizontalLayoutGroup* group = strip->AddComponent<HorizontalLayoutGroup>();

    GameObject* Add(float width, float height) {
        return MakeRect("item" + std::to_string(strip->transform().ChildCount()), strip, {123, 456}, {width, height});
    }
    // Left edge and top edge in the strip's units, measured from its left and top edges.
    static glm::vec2 LeftTop(GameObject* o) {
        const auto c = o->GetComponent<RectTransform>()->GetWorldCorners();
        return {c[1].x - 40.0f, 1060.0f - c[1].y};  // the strip spans x 40..1040, y 860..1060
    }
};

TEST_F(LayoutGroup, PlacesChildrenAfterThePaddingWithSpacing) {
    group->padding = {10, 20, 5, 0};
    group->spacing = 15;
    GameObject* a = Add(100, 40);
    GameObject* b = Add(200, 60);
    GameObject* c = Add(50, 40);
    EXPECT_EQ(LeftTop(a), glm::vec2(10, 5));
    EXPECT_EQ(LeftTop(b), glm::vec2(125, 5));
    EXPECT_EQ(LeftTop(c), glm::vec2(340, 5));
    // Sizes stay the children's own.
    EXPECT_EQ(b->GetComponent<RectTransform>()->Size(), glm::vec2(200, 60));
}

TEST_F(LayoutGroup, AlignmentSharesTheSpaceLeftOver) {
    group->padding = {10, 20, 0, 0};
    group->spacing = 15;
    group->childAlignment = TextAnchor::MiddleCenter;
    GameObject* a = Add(100, 40);
    Add(200, 60);
    GameObject* last = Add(50, 40);
    // Content 380 wide in 1000 - 30 of room: 590 to spare, half of it before the first child.
    EXPECT_NEAR(LeftTop(a).x, 10.0f + 295.0f, 1e-3f);
    EXPECT_NEAR(LeftTop(a).y, (200.0f - 40.0f) / 2, 1e-3f);

    group->childAlignment = TextAnchor::LowerRight;
    const auto c = last->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(c[3].x, 1040.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(c[3].y, 860.0f, 1e-3f);
}

TEST_F(LayoutGroup, InactiveChildrenTakeNoSpace) {
    group->spacing = 10;
    Add(100, 40);
    GameObject* hidden = Add(100, 40);
    GameObject* c = Add(100, 40);
    hidden->SetActive(false);
    EXPECT_EQ(LeftTop(c).x, 110.0f);
}

TEST_F(LayoutGroup, ForceExpandSpreadsCellsOverTheWidth) {
    group->childForceExpandWidth = true;
    group->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Add(100, 40);
    GameObject* b = Add(100, 40);
    // Two cells of 500; each child centred in its own.
    EXPECT_EQ(LeftTop(a).x, 200.0f);
    EXPECT_EQ(LeftTop(b).x, 700.0f);
}

// The level strip spreads its knobs so that the first centre sits on the left edge and the last
// on the right edge, with negative padding and a computed spacing.
TEST_F(LayoutGroup, NegativePaddingPutsEdgeKnobCentresOnTheEdges) {
    const int knobs = 5;
    const float w0 = 100;
    const float wl = 160;
    const float W = 1000;
    group->padding.left = group->padding.right = -static_cast<int>(std::trunc(w0 / 2));
    group->spacing = (W - std::trunc(w0 / 2) - std::trunc(wl / 2) - w0 * (knobs - 2)) / (knobs - 1);
    group->childAlignment = TextAnchor::MiddleLeft;
    std::vector<GameObject*> items;
    for (int i = 0; i < knobs - 1; ++i) items.push_back(Add(w0, w0));
    items.push_back(Add(wl, wl));
    EXPECT_NEAR(ScreenCentre(items.front()).x, 40.0f, 1e-3f);
    EXPECT_NEAR(ScreenCentre(items.back()).x, 1040.0f, 1e-3f);
    EXPECT_NEAR(ScreenCentre(items.back()).y, 960.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
