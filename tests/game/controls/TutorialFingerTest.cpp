/*
 * Samples the tutorial finger frame by frame and checks the timing of its hints: where it starts,
 * when it reaches each corner, how it pulses and when it repeats. Hint starts a hint with a fresh
 * record, Watch advances the frames and adds samples, and ArrivalAt and LeavingAt search them for
 * the moment something happened. Times therefore count from the latest Hint and not from the start
 * of the test. The repeat is a routine owned by the knob, so counting those routines shows whether
 * another round is pending.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShiftFixture.h"
#include "engine/ui/Image.h"

namespace game::test {
namespace {

// The finger is watched frame by frame: where it is, how big, how opaque.
class TutorialFingerTest : public ShiftFixture {
protected:
    // The finger at one frame, with t in seconds since the hint began.
    struct Sample {
        float t;
        glm::vec2 at;
        float scale;
        bool shown;
    };
    std::vector<Sample> samples;
    float clock = 0.0f;

    engine::GameObject* Finger() const { return knob->tutorialParmak.Get(); }
    glm::vec2 FingerAt() const { return ShiftKnob::PositionOf(*Finger()); }
    float FingerScale() const { return Finger()->transform().LocalScale().x; }
    float FingerAlpha() const { return Finger()->GetComponent<engine::Image>()->color.a; }

    // The tutorial is set back to 0 because engaging a gear marks it done, and a finished tutorial
    // shows no finger. The first sample is taken before a frame has run, so it holds the starting
    // pose at time 0.
    void Hint(int gear) {
        TheProfile().SetTutorial(0);
        knob->TutorialSignalFinger(gear);
        samples.clear();
        clock = 0.0f;
        Record();
    }
    void Record() { samples.push_back({clock, FingerAt(), FingerScale(), Finger()->ActiveInHierarchy()}); }
    void Watch(float seconds) {
        // The small margin absorbs the rounding error of adding up frame times, which could
        // otherwise cost one frame too many.
        for (float end = clock + seconds; clock < end - 1e-4f;) {
            Frame();
            clock += kFrame;
            Record();
        }
    }
    // The first moment the finger stood at `p`, at or after `from` seconds.
    std::optional<float> ArrivalAt(glm::vec2 p, float from = 0.0f) const {
        // The start time itself counts, with a little tolerance, so a time taken from an earlier
        // sample finds that sample again. The result is empty if the finger never came there.
        for (const Sample& s : samples) {
            if (s.t >= from - 1e-4f && SamePlace(s.at, p)) return s.t;
        }
        return std::nullopt;
    }
    // The first moment after `from` seconds that the finger was anywhere but at `p`.
    std::optional<float> LeavingAt(glm::vec2 p, float from) const {
        for (const Sample& s : samples) {
            // Unlike ArrivalAt, this skips the sample at the start time and looks only at later
            // ones.
            if (s.t > from + 1e-4f && !SamePlace(s.at, p)) return s.t;
        }
        return std::nullopt;
    }
    // The point on the neutral rail straight above or below p, since the rail lies at y 0.
    static glm::vec2 Rail(glm::vec2 p) { return {p.x, 0.0f}; }
};

// Each leg starts on the frame after the one before completed: a few frames of slack.
constexpr float kSlack = 4 * (1.0f / 60.0f);

// A macro, so that a failure names the point as written and the ASSERT leaves the test itself,
// which therefore has to return void. The ASSERT also guards the dereferences after it. Arriving
// early is allowed by a millisecond only, arriving late by kSlack, about 0.07 s.
#define EXPECT_ARRIVES(point, expected, from)                            \
    do {                                                                 \
        const std::optional<float> arrival = ArrivalAt((point), (from)); \
        ASSERT_TRUE(arrival.has_value()) << "never reached " #point;     \
        EXPECT_GE(*arrival, (expected)-1e-3f) << #point;                 \
        EXPECT_LE(*arrival, (expected) + kSlack) << #point;              \
    } while (false)

TEST_F(TutorialFingerTest, DragFromNeutralShrinksSlidesAlongTheRailEntersTheGateAndComesBackAfterTwoSeconds) {
    UseMode(0);
    Hint(1);
    EXPECT_TRUE(Finger()->ActiveInHierarchy());
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Neutral())));
    EXPECT_EQ(FingerScale(), 1.0f);
    EXPECT_EQ(FingerAlpha(), 1.0f);
    // Long enough for one full round: 0.3 s shrinking, 0.5 s along the rail and 0.4 s into the
    // gate end at 1.2 s, and the repeat follows 2 s later, at about 3.2 s.
    Watch(4.0f);
    // It shrinks where it stands, in 0.3 s.
    for (const Sample& s : samples) {
        if (s.t < 0.29f) {
            EXPECT_TRUE(SamePlace(s.at, PositionOf(Neutral()))) << s.t;
        }
    }
    // The shrinking ends at 0.8, and the limit sits slightly above it so that float rounding does
    // not hide the moment.
    const auto shrunk = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.scale < 0.8001f; });
    ASSERT_NE(shrunk, samples.end());
    EXPECT_NEAR(shrunk->t, 0.3f, kSlack);

    EXPECT_ARRIVES(Rail(PositionOf(Gate(1))), 0.8f, 0.0f);
    EXPECT_ARRIVES(PositionOf(Gate(1)), 1.2f, 0.0f);
    // The pulse grows back towards 1 from 0.8.
    const std::optional<float> inGate = ArrivalAt(PositionOf(Gate(1)));
    // Looks only at the first half second in the gate, where the scale has to swing back up almost
    // to full size.
    float biggest = 0.0f;
    for (const Sample& s : samples) {
        if (s.t > *inGate && s.t < *inGate + 0.5f) biggest = std::max(biggest, s.scale);
    }
    EXPECT_GT(biggest, 0.95f);
    // 2 s after the pulse began the whole hint starts over from the neutral gate.
    const std::optional<float> again = ArrivalAt(PositionOf(Neutral()), *inGate + 0.1f);
    // The search began 0.1 s after the arrival in the gate, because the finger also stood on
    // neutral at the very start and that must not count as the repeat.
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR(*again, *inGate + 2.0f, kSlack);
}

struct DragHintCase {
    int currentGear;
    int hintGear;
    // Time for the middle leg: 0.4 s to a neighbouring column, 0.1 s when both gears share one.
    float alongRailSeconds;
};

class DragHintFromAGear : public TutorialFingerTest, public ::testing::WithParamInterface<DragHintCase> {};

// The rail is reached after 0.8 s. From 2 to 3 the finger is under the new column at 1.2 s and in
// the gate at 1.6 s. From 3 to 4 the middle leg takes only 0.1 s, so it arrives at 1.3 s. Three
// seconds of watching end before a repeat can begin.
TEST_P(DragHintFromAGear, GoesDownToTheRailAlongItAndUpIntoTheTarget) {
    const DragHintCase c = GetParam();
    UseMode(0);
    DragTo(Gate(c.currentGear));
    ASSERT_EQ(car->currentGear, c.currentGear);
    Hint(c.hintGear);
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Gate(c.currentGear))));
    Watch(3.0f);
    const float onRail = 0.3f + 0.5f;
    EXPECT_ARRIVES(Rail(PositionOf(Gate(c.currentGear))), onRail, 0.0f);
    const bool sameColumn = PositionOf(Gate(c.currentGear)).x == PositionOf(Gate(c.hintGear)).x;
    // Holds the table against the real layout, so a case with the wrong timing for its columns
    // fails here by name.
    EXPECT_EQ(sameColumn, c.alongRailSeconds < 0.2f);
    // In a shared column both rail points are the same, so there is no second arrival to look for.
    if (!sameColumn) EXPECT_ARRIVES(Rail(PositionOf(Gate(c.hintGear))), onRail + c.alongRailSeconds, onRail);
    EXPECT_ARRIVES(PositionOf(Gate(c.hintGear)), onRail + c.alongRailSeconds + 0.4f, onRail);
}

INSTANTIATE_TEST_SUITE_P(Columns, DragHintFromAGear,
                         ::testing::Values(DragHintCase{2, 3, 0.4f},    // next column
                                           DragHintCase{3, 4, 0.1f},    // same column
                                           DragHintCase{4, 3, 0.1f},    // same column, down hint
                                           DragHintCase{3, 2, 0.4f}));  // previous column

// The finger appears on the target gate and stays there, and only its size changes. There is no
// path to show, since a tap needs none.
TEST_F(TutorialFingerTest, EasyTapPulsesOnTheTargetGateOnly) {
    UseMode(1);
    Hint(2);
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Gate(2))));
    Watch(1.0f);
    float smallest = 1.0f;
    for (const Sample& s : samples) {
        EXPECT_TRUE(SamePlace(s.at, PositionOf(Gate(2))));
        smallest = std::min(smallest, s.scale);
    }
    EXPECT_LT(smallest, 0.85f);
}

// The slide takes 0.4 s and has no shrinking before it, unlike the drag hint. The zigzag list
// starts with gear 1, so gear 2 is found at entry 1.
TEST_F(TutorialFingerTest, SwipeSlidesFromTheCurrentGearsGateToTheTargetOneEntryBelowItsNumber) {
    UseMode(2);
    ASSERT_EQ(car->currentGear, 1);
    Hint(2);
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Gate(1))));
    EXPECT_TRUE(SamePlace(FingerAt(), ShiftKnob::PositionOf(*knob->smallCircleList[0])));
    Watch(1.0f);
    EXPECT_ARRIVES(PositionOf(Gate(2)), 0.4f, 0.0f);
    EXPECT_EQ(PositionOf(Gate(2)), ShiftKnob::PositionOf(*knob->smallCircleList[1]));
}

// Gear 3 is entry 2 of the zigzag list, and the finger must not slide there from the current gear.
TEST_F(TutorialFingerTest, TapModePulsesOnTheTargetGate) {
    UseMode(3);
    Hint(3);
    EXPECT_TRUE(SamePlace(FingerAt(), ShiftKnob::PositionOf(*knob->smallCircleList[2])));
    Watch(1.0f);
    for (const Sample& s : samples) EXPECT_TRUE(SamePlace(s.at, PositionOf(Gate(3))));
}

TEST_F(TutorialFingerTest, RepeatsTwoSecondsAfterThePulseWhileTheRaceRunsAndStopsAfterIt) {
    UseMode(2);
    Hint(2);
    // The arrival at 0.4 s plus the 2 s wait puts the repeat at about 2.4 s, so this stops shortly
    // after it has begun.
    Watch(2.6f);
    // In gate 2 after 0.4 s; two seconds later the repeat takes it back to gate 1 to start over.
    const std::optional<float> inGate = ArrivalAt(PositionOf(Gate(2)));
    ASSERT_TRUE(inGate.has_value());
    EXPECT_NEAR(*inGate, 0.4f, kSlack);
    const std::optional<float> again = LeavingAt(PositionOf(Gate(2)), *inGate);
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR(*again, *inGate + 2.0f, kSlack);

    // The next pulse starts after the race is over: no repeat follows it.
    TheRace().state = GameState::Victory;
    Watch(0.6f);
    // The repeated slide ends at about 2.8 s, inside the 0.6 s just watched. The race is over by
    // then, so no new round has been scheduled.
    EXPECT_EQ(world.Routines().CountOwnedBy(*knob), 0);
    const float over = clock;
    // Longer than the 2 s wait, so a repeat that had slipped through would move the finger out of
    // the gate.
    Watch(2.5f);
    EXPECT_FALSE(LeavingAt(PositionOf(Gate(2)), over).has_value());
}

// The finger is in the gate after 1.2 s, so at 1.5 s the next round is already pending, even
// though the race has failed. The swipe hint, by contrast, stops once the race is over.
TEST_F(TutorialFingerTest, FromNeutralInDragModeItRepeatsWhateverTheRaceState) {
    UseMode(0);
    TheRace().state = GameState::Failed;
    Hint(1);
    Watch(1.5f);
    EXPECT_EQ(world.Routines().CountOwnedBy(*knob), 1);
}

TEST_F(TutorialFingerTest, NoHintWhileTheTutorialIsDone) {
    for (int mode : {0, 1, 2, 3}) {
        if (panel) panel->SetActive(false);
        UseMode(mode);
        TheProfile().SetTutorial(1);
        // Calls the knob directly, because Hint would set the tutorial back to 0. The zigzag modes
        // ask for gear 2, as they already rest in gear 1.
        knob->TutorialSignalFinger(mode > 1 ? 2 : 1);
        Run(0.5f);
        EXPECT_FALSE(Finger()->ActiveSelf()) << "mode " << mode;
        EXPECT_EQ(world.Routines().CountOwnedBy(*knob), 0);
    }
}

TEST_F(TutorialFingerTest, AnotherHintStartsOverAndLeavesOneRepeatPending) {
    UseMode(0);
    Hint(1);
    // Cuts in while the finger is sliding along the rail, between 0.3 and 0.8 s.
    Watch(0.5f);
    Hint(1);
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Neutral())));
    EXPECT_EQ(FingerScale(), 1.0f);
    // Two seconds into the second hint the finger has been in the gate since 1.2 s and the repeat
    // is not due until 3.2 s. A leftover of the first hint would show up as a second routine or a
    // finger out of place.
    Watch(2.0f);
    EXPECT_EQ(world.Routines().CountOwnedBy(*knob), 1);
    EXPECT_TRUE(SamePlace(FingerAt(), PositionOf(Gate(1)))) << "the old chain, cut short, did not carry on";
}

TEST_F(TutorialFingerTest, EngagingAGearFadesTheFingerAndEndsTheHint) {
    UseMode(3);
    // With this flag off the finger is faded out by its alpha. The next test keeps the flag on and
    // finds the finger deactivated instead.
    car->gearSupportStoppedIsActiveLocal = false;
    Hint(2);
    Watch(0.3f);
    Tap(Gate(2));
    EXPECT_EQ(TheProfile().Tutorial(), 1);
    Run(0.21f);
    EXPECT_FLOAT_EQ(FingerAlpha(), 0.0f);
    EXPECT_EQ(tweens.CountOf(Finger()), 0) << "the pulse was stopped";
    // Outlasts the 2 s until a repeat, so a round still pending would have made the finger visible
    // again.
    Run(2.5f);
    EXPECT_FLOAT_EQ(FingerAlpha(), 0.0f) << "no repeat brings it back";
}

// In easy tap mode the gear engages only at the end of the knob's travel, so the finger is checked
// after 0.3 s and not right after the tap.
TEST_F(TutorialFingerTest, EasyTapEngagementHidesTheFingerWhenStallHintsStayOn) {
    UseMode(1);
    ASSERT_TRUE(car->gearSupportStoppedIsActiveLocal);
    Hint(1);
    Tap(Gate(1));
    Run(0.3f);
    EXPECT_FALSE(Finger()->ActiveSelf());
}

}  // namespace
}  // namespace game::test
