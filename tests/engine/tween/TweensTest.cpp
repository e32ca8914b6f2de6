/*
 * Checks that tweens drive values to an exact end and finish once, using a real component and a
 * parent/child pair of transforms. The fixture builds the scene, a table pairs a starter with an
 * end check, and one parameterised body starts the tween, runs the clock past its duration and
 * applies the check. Two further tests stop halfway: one lets two tweens share a colour, the other
 * kills by target. Getters and setters capture the widget by reference, so the component must
 * outlive its tweens.
 */
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

// Stands in for the widgets, images and cameras whose values the game animates through
// getters and setters.
class Widget : public Component {
public:
    // The starting values differ from the end values in the table, so a tween that does nothing
    // fails its case. For example fill starts at 1.0, while the cases end at 0.7 and 0.0.
    float fill = 1.0f;
    float fieldOfView = 60.0f;
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    glm::vec2 anchored{0.0f, 570.0f};
    std::string text = "Player";
    int number = 10;
};

class TweensTest : public TweenFixture {
public:
    // The parent sits at x = 10 so that world and local positions of the child differ, and the
    // child starts turned by 30 degrees so that a shake returning to zero rotation instead of its
    // start would be noticed.
    TweensTest() {
        parent = world.CreateObject("panel");
        parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
        object = world.CreateObject("knob", &parent->transform());
        object->transform().SetLocalRotation(EulerDegrees({0.0f, 0.0f, 30.0f}));
        widget = object->AddComponent<Widget>();
    }
    Transform& transform() { return object->transform(); }

    GameObject* parent;
    GameObject* object;
    Widget* widget;
};

// One row of the table. start must return the handle of the tween it began, because the test body
// hooks the completion callback onto it; expectEnd runs after the tween has finished and reads the
// result from the widget or the transform.
struct KindCase {
    const char* name;
    std::function<TweenHandle(TweensTest&, Widget&)> start;
    std::function<void(TweensTest&, const Widget&)> expectEnd;
};

class TweenKinds : public TweensTest, public ::testing::WithParamInterface<KindCase> {};

// Runs for one second, twice the longest duration in the table (0.5), so the tween is over well
// before the checks. The spare time also catches a tween that completes again or stays in the
// runner after its end.
TEST_P(TweenKinds, ReachTheirEndValueAndCompleteOnce) {
    const KindCase& c = GetParam();
    int completions = 0;
    auto h = c.start(*this, *widget).OnComplete([&] { ++completions; });
    Run(1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 1);
    c.expectEnd(*this, *widget);
    EXPECT_EQ(runner.Count(), 0);
}

// Tolerance for results that pass through the parent's transform or are sampled halfway. Values
// that a tween writes directly at its end are compared exactly instead.
constexpr float kNear = 1e-4f;

// Compares axis by axis so that a failure names the component that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kNear) << "axis " << i;
}

// A new kind of tween is covered by adding a row here. Its duration must stay below the one second
// that the test body runs, and its end value must differ from the fixture's starting value, except
// where coming back is the point.
const KindCase kKinds[] = {
    {"FloatValue",
     [](TweensTest&, Widget& w) {
         // The trailing widget is the object the tween belongs to; it is what IsTweening and Kill
         // look up, as the last test in this suite does with a widget and a transform.
         return Tweens::To<float>([&w] { return w.fill; }, [&w](float v) { w.fill = v; }, 0.7f, 0.5f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.fill, 0.7f); }},
    {"IntValue",
     [](TweensTest&, Widget& w) {
         return Tweens::To<int>([&w] { return w.number; }, [&w](int v) { w.number = v; }, 42, 0.5f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.number, 42); }},
    {"WorldPosition",
     [](TweensTest& f, Widget&) {
         return Tweens::Move(f.transform(), {1.0f, 2.0f, 3.0f}, 0.5f);
     },
     [](TweensTest& f, const Widget&) {
         ExpectNear(f.transform().Position(), {1.0f, 2.0f, 3.0f});
         // The parent is at x = 10, so world x = 1 means local x = 1 - 10 = -9; y and z are the
         // same in both spaces.
         ExpectNear(f.transform().LocalPosition(), {-9.0f, 2.0f, 3.0f});
     }},
    {"LocalPosition",
     [](TweensTest& f, Widget&) {
         return Tweens::LocalMove(f.transform(), {1.0f, 2.0f, 3.0f}, 0.5f);
     },
     [](TweensTest& f, const Widget&) {
         EXPECT_EQ(f.transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
         // The same target read as a local position lands at world x = 10 + 1 = 11.
         ExpectNear(f.transform().Position(), {11.0f, 2.0f, 3.0f});
     }},
    {"Scale",
     [](TweensTest& f, Widget&) {
         return Tweens::Scale(f.transform(), {1.25f, 1.25f, 1.0f}, 0.5f);
     },
     [](TweensTest& f, const Widget&) { EXPECT_EQ(f.transform().LocalScale(), glm::vec3(1.25f, 1.25f, 1.0f)); }},
    {"UniformScale", [](TweensTest& f, Widget&) { return Tweens::Scale(f.transform(), 0.8f, 0.3f); },
     [](TweensTest& f, const Widget&) { EXPECT_EQ(f.transform().LocalScale(), glm::vec3(0.8f)); }},
    {"Colour",
     [](TweensTest&, Widget& w) {
         return Tweens::Tint([&w] { return w.color; }, [&w](Color c) { w.color = c; }, Color(0.74f, 0.38f, 1.0f, 1.0f),
                             0.5f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.color, Color(0.74f, 0.38f, 1.0f, 1.0f)); }},
    {"FadeKeepsTheColour",
     [](TweensTest&, Widget& w) {
         // The accessors carry a whole colour although one channel is animated: red, green and
         // blue must come out as they went in, with alpha alone going from 1.0 to 0.82.
         return Tweens::Fade([&w] { return w.color; }, [&w](Color c) { w.color = c; }, 0.82f, 0.5f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.color, Color(0.2f, 0.4f, 0.6f, 0.82f)); }},
    {"Fill",
     [](TweensTest&, Widget& w) {
         return Tweens::Fill([&w] { return w.fill; }, [&w](float v) { w.fill = v; }, 0.0f, 0.15f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.fill, 0.0f); }},
    {"FieldOfView",
     [](TweensTest&, Widget& w) {
         return Tweens::FieldOfView([&w] { return w.fieldOfView; }, [&w](float v) { w.fieldOfView = v; }, 78.0f, 0.5f,
                                    w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.fieldOfView, 78.0f); }},
    {"AnchoredPosition",
     [](TweensTest&, Widget& w) {
         return Tweens::AnchorPos([&w] { return w.anchored; }, [&w](glm::vec2 p) { w.anchored = p; }, {0.0f, 670.0f},
                                  0.5f, w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.anchored, glm::vec2(0.0f, 670.0f)); }},
    {"RotationShakeComesBack",
     [](TweensTest& f, Widget&) { return Tweens::ShakeRotation(f.transform(), 0.3f, 120.0f, 20, 90.0f, true); },
     [](TweensTest& f, const Widget&) {
         // Compared exactly: the shake must end on the stored starting rotation, not on a last
         // small offset from it.
         EXPECT_EQ(f.transform().LocalRotation(), EulerDegrees({0.0f, 0.0f, 30.0f}));
     }},
    {"Text",
     [](TweensTest&, Widget& w) {
         // The tags are part of the value, so the finished string has to contain them whole.
         return Tweens::Text([&w] { return w.text; }, [&w](const std::string& s) { w.text = s; }, "<b>Bob</b>", 0.5f,
                             w);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.text, "<b>Bob</b>"); }},
    {"ScrambledText",
     [](TweensTest&, Widget& w) {
         // No getter is given, so there is no starting text to read. The random digits may show
         // along the way, but the last write must be the plain target.
         return Tweens::Text(
             nullptr, [&w](const std::string& s) { w.text = s; }, "1500", 0.5f, w, true, ScrambleMode::Numerals);
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.text, "1500"); }},
    {"CounterText",
     [](TweensTest&, Widget& w) {
         // The last argument separates groups of three digits, which turns 1234 into "1,234".
         return Tweens::Counter([&w](const std::string& s) { w.text = s; }, 0, 1234, 0.25f, w, ",");
     },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.text, "1,234"); }},
    {"CounterNumber",
     [](TweensTest&, Widget& w) { return Tweens::Counter([&w](int v) { w.number = v; }, 10, 3, 0.25f, w); },
     [](TweensTest&, const Widget& w) { EXPECT_EQ(w.number, 3); }},
};

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(EveryKind, TweenKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Two tweens write one colour in the same step, so neither may undo the other's channels. Halfway
// through, alpha is 1.0 to 0.0 at 0.5, and red is 0.2 + (1.0 - 0.2) * 0.5 = 0.6. Linear easing
// makes these midpoints exact enough to check.
TEST_F(TweensTest, FadeAndTintOfOneColourRunTogether) {
    Widget& w = *widget;
    auto get = [&w] { return w.color; };
    auto set = [&w](Color c) { w.color = c; };
    Tweens::Fade(get, set, 0.0f, 1.0f, w).SetEase(Ease::Linear);
    // The Tint reads alpha as a constant 1 and its setter puts the current alpha back, which
    // leaves that channel to the Fade.
    Tweens::Tint([&w] { return Color(w.color.r, w.color.g, w.color.b, 1.0f); },
                 [&w](Color c) { w.color = Color(c.r, c.g, c.b, w.color.a); }, Color::white, 1.0f, w)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(w.color.a, 0.5f, kNear);
    EXPECT_NEAR(w.color.r, 0.6f, kNear);
}

// Kill with true finishes the tweens before removing them and returns how many it hit: the scale
// and the move, but not the one that belongs to the widget.
TEST_F(TweensTest, TransformTweensAreKilledThroughTheirTransform) {
    // An endless loop has no natural end, so completing it has to settle on the end value of 0.8.
    Tweens::Scale(transform(), 0.8f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::LocalMove(transform(), {0.0f, 5.0f, 0.0f}, 0.5f);
    Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f, *widget);
    // Half of the 0.5 second durations: the exact end values checked below can then come from Kill
    // alone.
    Run(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&transform()));
    EXPECT_EQ(Tweens::Kill(&transform(), true), 2);
    EXPECT_EQ(transform().LocalScale(), glm::vec3(0.8f));
    EXPECT_EQ(transform().LocalPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(Tweens::IsTweening(&transform()));
    EXPECT_TRUE(Tweens::IsTweening(widget));
}

}  // namespace
}  // namespace engine::test
