#include <gtest/gtest.h>

#include "ShiftFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/NitroGauge.h"

namespace game::test {
namespace {

// One finger on the lever, another on the nitro tap panel (a button that taps the gauge, as the
// HUD wires it), both at once.
class TwoFingerTest : public ShiftFixture {
protected:
    static constexpr int kLeverFinger = 1;
    static constexpr int kNitroFinger = 2;
    NitroGauge gauge;
    engine::GameObject* nitroPanel = nullptr;

    TwoFingerTest() {
        nitroPanel = world.CreateObject("NitroPanel", &canvas->transform());
        auto* rect = nitroPanel->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {0.0f, 800.0f};
        rect->sizeDelta = {400.0f, 200.0f};
        nitroPanel->AddComponent<engine::Image>();
        nitroPanel->AddComponent<engine::Button>()->onClick.AddListener([this] { gauge.Tap(); });
    }

    [[nodiscard]] glm::vec2 NitroPoint() const { return ShiftKnob::ScreenPointOf(*nitroPanel); }
};

TEST_F(TwoFingerTest, TheLeverDragsThroughAGateWhileTheOtherFingerHoldsTheNitroPanel) {
    UseMode(0);
    ASSERT_EQ(ui.Raycast(NitroPoint()), nitroPanel) << "the panel must be clear of the shift pattern";
    const std::vector<SmallCircle*> path = knob->DragPathTo(Gate(1));
    ASSERT_FALSE(path.empty());

    input.PointerDown(At(knob), kLeverFinger);
    Frame();
    // The nitro finger lands while the lever is held; it must not let go of the lever.
    input.PointerDown(NitroPoint(), kNitroFinger);
    Frame();
    ASSERT_TRUE(knob->isOnClick);
    for (const SmallCircle* g : path) {
        input.PointerMove(At(g), kLeverFinger);
        Frame();
    }
    Run(0.2f);
    EXPECT_EQ(car->currentGear, 1) << "the lever finger's drag took no effect";
    input.PointerUp(NitroPoint(), kNitroFinger);
    Frame();
    EXPECT_EQ(gauge.lastNitroTapCount, 1) << "the nitro finger's tap took no effect";
    EXPECT_TRUE(knob->isOnClick) << "lifting the nitro finger released the lever";
    input.PointerUp(At(Gate(1)), kLeverFinger);
    Run(0.2f);
    EXPECT_FALSE(knob->isOnClick);
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_EQ(gauge.lastNitroTapCount, 1);
}

}  // namespace
}  // namespace game::test
