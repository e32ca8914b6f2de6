/*
 * Feeds pointer input to the event system and compares the handler calls with an expected list, so
 * both the order and the number of calls matter. Recorder components append entries such as
 * "knob:down" to one shared log. Input is queued by the pointer calls and handled in order when a
 * Frame runs, whether one event or several are waiting. The tests cover hit order between widgets
 * and canvases, bubbling to parents, drags, several pointers at once, and handlers or scene loads
 * that change the world in the middle of a gesture.
 */
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log is declared before the canvas and handed to recorders by reference, so it holds the
// events of all widgets in one sequence.
class PointerEvents : public UiFixture {
protected:
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();

    GameObject* Widget(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size = {200, 200}) {
        GameObject* o = MakeRect(name, parent, centre, size);
        o->AddComponent<Recorder>(log);
        return o;
    }
};

// The pointer jumps from one widget to the other in one move. Hover changes come first, then the
// drag starts on the pressed knob, and the release also goes to the knob although the gate is
// under the pointer.
TEST_F(PointerEvents, PressDragAcrossAndReleaseArriveInOrder) {
    GameObject* knob = Widget("knob", canvas, {-300, 0});
    GameObject* gate = Widget("gate", canvas, {300, 0});
    const glm::vec2 from = ScreenCentre(knob);
    const glm::vec2 to = ScreenCentre(gate);

    input.PointerMove(from);
    input.PointerDown(from);
    Frame();
    input.PointerMove(to);
    Frame();
    input.PointerUp(to);
    Frame();
    EXPECT_THAT(log, ElementsAre("knob:enter", "knob:down", "knob:exit", "gate:enter", "knob:beginDrag", "knob:drag",
                                 "knob:up", "knob:endDrag"));
    // No click: the release was over another widget.
}

// While the knob is held, the gate's enter event must still name the knob as the pressed object. A
// gate can use this to tell what is being dragged onto it.
TEST_F(PointerEvents, EnteringAGateWhileHoldingTheKnobTellsWhoIsPressed) {
    GameObject* knob = Widget("knob", canvas, {0, -300});
    GameObject* gate = Widget("gate", canvas, {0, 300});
    input.PointerDown(ScreenCentre(knob));
    Frame();
    // Small steps, so that the pointer passes through empty space between them.
    for (int i = 1; i <= 6; ++i) {
        // The path is 600 units long, so a step is 100. The knob ends at -200 and the gate begins
        // at 200, which puts the steps at -100, 0 and 100 over nothing.
        input.PointerMove(ScreenCentre(knob) + (ScreenCentre(gate) - ScreenCentre(knob)) * (i / 6.0f));
        Frame();
    }
    const auto* rec = gate->GetComponent<Recorder>();
    ASSERT_THAT(log, ::testing::Contains("gate:enter"));
    EXPECT_EQ(rec->last.pointerPress, knob);
    // Nothing has been released yet, so the drag is still running.
    EXPECT_TRUE(ui.Events().Dragging());
}

// Interleaves two pointers and checks that press, hover and drag are kept per pointer id. In the
// last case pointer 2 is released without having pressed: it hovers over b, but gives neither an
// up nor a click there.
TEST_F(PointerEvents, EachPointerKeepsItsOwnPressAndDrag) {
    GameObject* a = Widget("a", canvas, {-300, 0});
    GameObject* b = Widget("b", canvas, {300, 0});
    GameObject* c = Widget("c", canvas, {0, 400});
    // The position is given as a widget, and the step happens at that widget's centre.
    struct Step {
        PointerEventKind kind;
        GameObject* at;
        int pointer;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"released in the order pressed",
         {{PointerEventKind::Down, a, 1},
          {PointerEventKind::Down, b, 2},
          {PointerEventKind::Up, a, 1},
          {PointerEventKind::Up, b, 2}},
         {"a:enter", "a:down", "b:enter", "b:down", "a:up", "a:click", "b:up", "b:click"}},
        {"released in the other order",
         {{PointerEventKind::Down, a, 1},
          {PointerEventKind::Down, b, 2},
          {PointerEventKind::Up, b, 2},
          {PointerEventKind::Up, a, 1}},
         {"a:enter", "a:down", "b:enter", "b:down", "b:up", "b:click", "a:up", "a:click"}},
        {"the mouse and a finger",
         {{PointerEventKind::Down, b, 0},
          {PointerEventKind::Down, a, 3},
          {PointerEventKind::Up, b, 0},
          {PointerEventKind::Up, a, 3}},
         {"b:enter", "b:down", "a:enter", "a:down", "b:up", "b:click", "a:up", "a:click"}},
        {"one drags onto a third widget while the other holds",
         {{PointerEventKind::Down, a, 1},
          {PointerEventKind::Down, b, 2},
          {PointerEventKind::Move, c, 1},
          {PointerEventKind::Up, c, 1},
          {PointerEventKind::Up, b, 2}},
         {"a:enter", "a:down", "b:enter", "b:down", "a:exit", "c:enter", "a:beginDrag", "a:drag", "a:up", "a:endDrag",
          "b:up", "b:click"}},
        {"a release by a pointer that never pressed",
         {{PointerEventKind::Down, a, 1}, {PointerEventKind::Up, b, 2}, {PointerEventKind::Up, a, 1}},
         {"a:enter", "a:down", "b:enter", "a:up", "a:click"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without the reset, hover would carry over: a case ends with its pointers still on the
        // widgets, so the next one would miss the enter events it expects.
        ui.Events().Reset();
        log.clear();
        for (const Step& step : k.steps) {
            const glm::vec2 at = ScreenCentre(step.at);
            switch (step.kind) {
                case PointerEventKind::Down: input.PointerDown(at, step.pointer); break;
                case PointerEventKind::Move: input.PointerMove(at, step.pointer); break;
                case PointerEventKind::Up: input.PointerUp(at, step.pointer); break;
            }
            // One frame per step, so the expected lists follow the steps and do not depend on how
            // events of one frame are grouped.
            Frame();
        }
        EXPECT_EQ(log, k.expected);
    }
}

// The cover has no handlers, yet it swallows the tap: what counts is whether its image is a
// raycast target, not whether it can be seen or reacts. Turning that flag off lets the same tap
// through.
TEST_F(PointerEvents, TheTopmostTargetWinsAndCoveredWidgetsGetNothing) {
    GameObject* below = Widget("below", canvas, {0, 0});
    GameObject* cover = MakeRect("cover", canvas, {0, 0}, {400, 400});  // a later sibling: drawn on top
    cover->GetComponent<Image>()->color = Color::clear;                 // invisible still covers
    Tap(ScreenCentre(below));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(ui.Raycast(ScreenCentre(below)), cover);

    cover->GetComponent<Image>()->raycastTarget = false;
    Tap(ScreenCentre(below));
    EXPECT_THAT(log, ElementsAre("below:enter", "below:down", "below:up", "below:click"));
}

// The canvas with order 5 is made before the one with order 1, so a rule that puts later canvases
// on top would send the tap to "bottom" and fail.
TEST_F(PointerEvents, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject* over = MakeCanvas("over", 5);
    GameObject* top = Widget("top", over, {0, 0});
    GameObject* canvas2 = MakeCanvas("under", 1);
    Widget("bottom", canvas2, {0, 0});
    Tap(ScreenCentre(top));
    EXPECT_THAT(log, ElementsAre("top:enter", "top:down", "top:up", "top:click"));
}

TEST_F(PointerEvents, DisabledCanvasAndInactiveObjectsGetNothing) {
    GameObject* a = Widget("a", canvas, {-300, 0});
    GameObject* b = Widget("b", canvas, {300, 0});
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Tap(ScreenCentre(a));
    EXPECT_THAT(log, IsEmpty());

    // The canvas is switched on again so that the second tap tests the inactive object alone.
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    b->SetActive(false);
    Tap(ScreenCentre(b));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(ui.Raycast(ScreenCentre(b)), nullptr);
}

// The hit and the receiver are two different objects: the ray ends on the label, and the events
// climb to the button, the nearest object with handlers. The event data keeps the label as the
// raycast result.
TEST_F(PointerEvents, PressGoesToTheFirstHandlerUpTheHierarchy) {
    GameObject* button = Widget("button", canvas, {0, 0}, {400, 200});
    GameObject* label = MakeRect("label", button, {0, 0}, {300, 100});  // a picture without handlers
    Tap(ScreenCentre(label));
    EXPECT_THAT(log, ElementsAre("button:enter", "button:down", "button:up", "button:click"));
    EXPECT_EQ(button->GetComponent<Recorder>()->last.pointerCurrentRaycast, label);
}

// The point {5, 5} is in the window's corner, away from the widget. The press, move and release
// wait for one frame, and the drag still starts and ends in full order.
TEST_F(PointerEvents, ReleaseGoesToThePressedObjectEvenOffIt) {
    GameObject* a = Widget("a", canvas, {-300, 0});
    input.PointerDown(ScreenCentre(a));
    input.PointerMove({5, 5});
    input.PointerUp({5, 5});
    Frame();
    EXPECT_THAT(log, ElementsAre("a:enter", "a:down", "a:exit", "a:beginDrag", "a:drag", "a:up", "a:endDrag"));
}

TEST_F(PointerEvents, SmallMovesBelowTheThresholdDoNotStartADrag) {
    GameObject* a = Widget("a", canvas, {0, 0});
    input.PointerDown(ScreenCentre(a));
    // An offset of (4, 3) is 5 pixels long, which has to count as a shaky tap and still click.
    input.PointerMove(ScreenCentre(a) + glm::vec2(4, 3));
    input.PointerUp(ScreenCentre(a) + glm::vec2(4, 3));
    Frame();
    EXPECT_THAT(log, ElementsAre("a:enter", "a:down", "a:up", "a:click"));
}

TEST_F(PointerEvents, DragOfAParentHandlerReleasesThePressedChildAndCancelsItsClick) {
    // A list that drags, holding a pressable row: dragging the list lets go of the row.
    std::vector<std::string> listLog;
    GameObject* list = MakeRect("list", canvas, {0, 0}, {600, 600});
    // Handles drags alone, without press handlers, so a press inside the list goes to the row
    // while a drag climbs past the row to the list.
    class DragOnly : public Component, public IDragHandler {
    public:
        explicit DragOnly(std::vector<std::string>& l) : l_(l) {}
        void OnDrag(const PointerEventData&) override { l_.push_back("list:drag"); }
        std::vector<std::string>& l_;
    };
    list->AddComponent<DragOnly>(listLog);
    // Has no drag handler, which is what makes the drag target differ from the pressed object.
    class PressOnly : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
    public:
        explicit PressOnly(std::vector<std::string>& l) : l_(l) {}
        void OnPointerDown(const PointerEventData&) override { l_.push_back("row:down"); }
        void OnPointerUp(const PointerEventData&) override { l_.push_back("row:up"); }
        void OnPointerClick(const PointerEventData&) override { l_.push_back("row:click"); }
        std::vector<std::string>& l_;
    };
    GameObject* row = MakeRect("row", list, {0, 0}, {500, 100});
    row->AddComponent<PressOnly>(listLog);
    input.PointerDown(ScreenCentre(row));
    // 30 pixels is enough to start a drag but stays on the row, which is 500 wide. The missing
    // click therefore comes from the drag, not from releasing elsewhere.
    input.PointerMove(ScreenCentre(row) + glm::vec2(30, 0));
    input.PointerUp(ScreenCentre(row) + glm::vec2(30, 0));
    Frame();
    // The row gets its up when the drag begins, before the first drag call, and the real release
    // does not send it a second one.
    EXPECT_THAT(listLog, ElementsAre("row:down", "row:up", "list:drag"));
}

// The panel is a later sibling, so it covers the widget until its handler hides it. Hits must be
// looked up per event: a target found once for the whole frame would send the second press to the
// hidden panel.
TEST_F(PointerEvents, HandlersThatHideWidgetsAreSeenWithinTheSameFrame) {
    GameObject* a = Widget("a", canvas, {0, 0});
    GameObject* panel = MakeRect("panel", canvas, {0, 0}, {400, 400});
    class HideOnDown : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(const PointerEventData&) override { gameObject().SetActive(false); }
    };
    panel->AddComponent<HideOnDown>();
    input.PointerDown(ScreenCentre(a));
    input.PointerUp(ScreenCentre(a));
    input.PointerDown(ScreenCentre(a));
    Frame();
    // The first press hid the panel, so the second lands on the widget below it.
    EXPECT_THAT(log, ElementsAre("a:enter", "a:down"));
}

// The press belongs to an object that the reload removes. The release must not reach that object,
// nor be taken as the end of a press on the new widget that sits in the same place.
TEST_F(PointerEvents, APressHeldAcrossASceneReloadIsForgottenAndTheNewSceneWorks) {
    int builds = 0;
    GameObject* fresh = nullptr;
    // The builder runs when the scene is loaded, which happens in the Frame after LoadScene. It
    // shares the fixture's log and sets fresh, which stays null until then.
    world.Scenes().Register(0, "Race", [&](World& w) {
        ++builds;
        GameObject* c = w.CreateObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        fresh = MakeRect(w, "fresh", c, {0, 0}, {200, 200});
        fresh->AddComponent<Recorder>(log);
    });
    GameObject* old = Widget("old", canvas, {0, 0});
    input.PointerDown(ScreenCentre(old));
    Frame();
    world.Scenes().LoadScene(0);
    Frame();
    // Fatal because the lines below use the object that the builder made.
    ASSERT_EQ(builds, 1);
    log.clear();
    input.PointerUp(ScreenCentre(fresh));  // the release of the old press
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"fresh:enter"}) << "the release belongs to no one now";
    Tap(ScreenCentre(fresh));
    // The first enter is left from the release above. The pointer has stayed on the widget since,
    // so the tap adds no second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"fresh:enter", "fresh:down", "fresh:up", "fresh:click"}));
}

TEST_F(PointerEvents, RawMovementAxesInPixelsAndCanvasUnits) {
    input.SetScreenSize(540, 960);
    input.PointerMove({100, 100});
    Frame();
    // The first move gives the baseline, so the delta is (130 - 100, 60 - 100) = (30, -40).
    input.PointerMove({130, 60});
    Frame();
    EXPECT_EQ(ui.PointerDeltaPixels(), glm::vec2(30, -40));
    // A 540x960 window shows the 1080x1920 reference at half a pixel per unit, so the pixels are
    // divided by 0.5.
    EXPECT_EQ(ui.PointerDeltaCanvas(*canvas->GetComponent<Canvas>()), glm::vec2(60, -80));
}

}  // namespace
}  // namespace engine::test
