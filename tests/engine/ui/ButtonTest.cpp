/*
 * Drives a button with simulated pointer input and checks its clicks, its state and the tint of
 * its image. Pointer calls queue input and Frame delivers it, so the tests choose which events
 * share a frame. The fixture counts clicks through a listener and offers one point on the button
 * and one off it.
 */
#include "engine/ui/Button.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

class ButtonClicks : public UiFixture {
protected:
    // These initialisers run in declaration order and build on each other: the canvas holds the
    // object, the object carries the button and image, and the points are measured from the
    // finished rectangle.
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeRect("button", canvas, {0, 0}, {300, 120});
    Button* button = object->AddComponent<Button>();
    Image* image = object->GetComponent<Image>();
    int clicks = 0;
    glm::vec2 inside = ScreenCentre(object);
    // The button is 300 wide, so 400 to the right of its centre is well past the edge at 150.
    glm::vec2 outside = ScreenCentre(object) + glm::vec2(400, 0);

    ButtonClicks() {
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonClicks, FiresOnReleaseInsideAfterAPressInside) {
    input.PointerDown(inside);
    Frame();
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
    EXPECT_EQ(image->Tint(), button->colors.pressed);
    input.PointerUp(inside);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button after the release, so the tint goes to highlighted
    // rather than normal.
    EXPECT_EQ(image->Tint(), button->colors.highlighted);
}

// Dear ImGui's current context is one pointer for the whole process; a world that only
// hit-tests (headless, on any thread) must neither make a context nor touch that pointer.
TEST_F(ButtonClicks, AHeadlessWorldClicksWithoutAnImGuiContext) {
    // Fatal on purpose: with a context already current, the null checks at the end would prove
    // nothing about this world.
    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    ui.SetOverlayVisible(true);
    Tap(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.Context(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

// Covers both halves of the rule: press and release must both land on the button. Each gesture is
// queued whole and delivered by a single Frame.
TEST_F(ButtonClicks, ReleasingOutsideOrPressingOutsideDoesNotClick) {
    input.PointerDown(inside);
    input.PointerMove(outside);
    input.PointerUp(outside);
    Frame();
    input.PointerDown(outside);
    input.PointerMove(inside);
    input.PointerUp(inside);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClicks, LeavingAndComingBackWhileHeldStillClicks) {
    input.PointerDown(inside);
    input.PointerMove(outside);
    Frame();
    // Leaving drops the pressed look but not the press itself, which is why the release after
    // coming back still counts.
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
    input.PointerMove(inside);
    input.PointerUp(inside);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, NotInteractableShowsDisabledAndIgnoresTaps) {
    button->SetInteractable(false);
    // Read without a Frame in between: the tint has to change as soon as the flag does.
    EXPECT_EQ(image->Tint(), button->colors.disabled);
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

// The object is destroyed while its own click event is still calling listeners. The one added
// after it must still run, so the count is 2: the fixture's listener and the last one here.
TEST_F(ButtonClicks, AListenerMayRemoveTheButtonsPanel) {
    button->onClick.AddListener([this] { world.Destroy(object); });
    button->onClick.AddListener([this] { ++clicks; });
    Tap(inside);
    EXPECT_EQ(clicks, 2);
    Frame();
    // After the next frame the destroyed object no longer takes hits, and the canvas behind it is
    // not a hit by itself.
    EXPECT_EQ(ui.Raycast(inside), nullptr);
}

}  // namespace
}  // namespace engine::test
