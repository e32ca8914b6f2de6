/*
 * Drives the gear lever with simulated pointer input and direct calls to MoveThere, then compares
 * the car's gear, the knob's place, the label, the buzzes and the shift events with what each
 * drive mode promises. A test usually calls UseMode first, which gives it a panel and a knob, and
 * then presses, drags or taps. Gear logic and knob travel are checked apart, because a gear can
 * engage while the knob is still moving, so Run lets time pass before a position is compared.
 * Events and buzzes pile up during setup as well, which is why many tests clear them just before
 * the move they are about. Modes 0 and 1 use an H with a neutral gate, modes 2 and 3 a zigzag of
 * gears that rests in first.
 */
#include "game/controls/ShiftKnob.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShiftFixture.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One reported gear change, cut down to the values the tests compare. Equality is exact even for
// the double, which works because gears are whole numbers, and speed is compared as the finished
// text, unit included.
struct Shift {
    int previousGear;
    double newGear;
    std::string speed;
    bool operator==(const Shift&) const = default;
};

// Lets a failed ElementsAre print the shifts as readable values instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shift& s) {
    return os << "{prev " << s.previousGear << ", new " << s.newGear << ", " << s.speed << "}";
}

class ShiftKnobTest : public ShiftFixture {
protected:
    // Turns the recorded gear change events into Shift values, in the order GearChanges() yields
    // them. previousGear is looked up among the integers and newGear among the doubles, so the two
    // types are part of what is checked.
    std::vector<Shift> Shifts() {
        std::vector<Shift> out;
        for (const AnalyticsEvent& e : GearChanges()) {
            // The level is compared with the profile as it stands now, so a test must not change
            // the level between a shift and this call. EXPECT is used because a fatal ASSERT
            // cannot stand in a function that returns a value.
            EXPECT_EQ(e.level, TheProfile().Level());
            out.push_back({e.params.Ints().at("previousGear"), e.params.Doubles().at("newGear"),
                           e.params.Strings().at("currentSpeed")});
        }
        return out;
    }
};

// --- Drag mode ---------------------------------------------------------------------------------

TEST_F(ShiftKnobTest, DragMovesTheKnobFromGateToNeighbouringGate) {
    UseMode(0);
    car->KMh = 12.7f;
    // Neutral must not touch gate 1 directly, otherwise the stop on the rail tested below would
    // not be needed.
    ASSERT_FALSE(Neutral()->LeadsTo(Gate(1)));
    SmallCircle* rail = RailUnder(1);
    ASSERT_NE(rail, nullptr);

    PressKnob();
    EXPECT_TRUE(knob->isOnClick);
    EXPECT_TRUE(car->changinGearsAuto);
    EXPECT_THAT(buzzes, IsEmpty());

    // Down the rail to the column of gear 1, then into gate 1.
    DragOver(rail);
    EXPECT_EQ(knob->currentSmallCircle.Get(), rail);
    // The rail point moves the knob but engages no gear, so the first leg leaves the car in 0.
    EXPECT_EQ(car->currentGear, 0);
    DragOver(Gate(1));
    EXPECT_EQ(car->currentGear, 1) << "the gear engages at once, before the knob arrives";
    EXPECT_TRUE(car->theEngineIsRunning);
    EXPECT_EQ(Label(), "1");
    // 75 belongs to the step onto the rail, which engages neutral, and 100 to the gear.
    EXPECT_THAT(buzzes, ElementsAre(75, 100));
    // Two moves give one event, since the stop on the rail is not reported. 12.7 appears as 12, so
    // the speed is cut off and not rounded to 13.
    EXPECT_THAT(Shifts(), ElementsAre(Shift{0, 1.0, "12 KMh"}));
    EXPECT_EQ(TheProfile().Tutorial(), 1);

    Run(0.15f);
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(1))));
    ReleasePointer();
    EXPECT_FALSE(knob->isOnClick);
    EXPECT_FALSE(car->changinGearsAuto);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(1)) << "a gear gate holds the knob after release";
    EXPECT_EQ(car->currentGear, 1);
    // Still the one event from the drag: letting go on a gear gate reports nothing more.
    EXPECT_EQ(Shifts().size(), 1u);
}

// The pattern can go while the knob is held (the result card takes the screen); the release
// then never reaches the knob. Shown again, the knob must wait for a new press.
TEST_F(ShiftKnobTest, HidingThePatternLetsGoOfTheKnob) {
    UseMode(0);
    PressKnob();
    ASSERT_TRUE(knob->isOnClick);
    panel->SetActive(false);
    EXPECT_FALSE(knob->isOnClick);
    ReleasePointer();  // over a hidden pattern: nobody hears it
    panel->SetActive(true);
    Frame();

    // Moves the pointer without a press first. A hold that survived the hiding would make the knob
    // follow here.
    DragOver(RailUnder(1));
    Run(0.2f);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Neutral()) << "a pointer passing over a gate is not a drag";
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_THAT(Shifts(), IsEmpty());
}

// A finger heading straight for a gate that is no neighbour (the natural diagonal from 2 to 3)
// takes the knob along the rails, one neighbour at a time, instead of leaving it behind.
TEST_F(ShiftKnobTest, ADragStraightToAFartherGateFollowsTheRailsThroughTheGatesBetween) {
    struct Case {
        int mode;
        int from;  // gear engaged first, 0 = neutral
        int to;
        std::vector<Shift> shifts;
    };
    const Case cases[] = {
        {0, 2, 3, {{2, 3.0, "40 KMh"}}},  // through the rail stops and neutral; only 3 is a shift
        {0, 0, 1, {{0, 1.0, "40 KMh"}}},
        {0, 4, 1, {{4, 1.0, "40 KMh"}}},
        {2, 1, 3, {{1, 2.0, "40 KMh"}, {2, 3.0, "40 KMh"}}},  // the zigzag steps through every gear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ": " + std::to_string(c.from) + " to " + std::to_string(c.to));
        // The panel of the previous case has to go before UseMode brings in the next one, so that
        // only one pattern is active.
        if (panel) panel->SetActive(false);
        UseMode(c.mode);
        car->KMh = 40.0f;
        // From the rest gate with nothing remembered, as at the start of a race.
        knob->MoveThere(knob->startingSmallCircle.Get());
        // MoveThere may itself count as a shift, so both remembered gears are set to 0 afterwards.
        // Otherwise the first shift of a case could report a gear from the case before.
        knob->lastGear = knob->tempGear = 0;
        // In the zigzag the rest gate already is gear 1, so the case from 1 to 3 needs no drag to
        // get into its starting gear.
        if (c.from > 0 && Gate(c.from) != knob->currentSmallCircle.Get()) DragTo(Gate(c.from));
        ASSERT_EQ(car->currentGear, c.from);
        SmallCircle* target = Gate(c.to);
        ASSERT_FALSE(knob->currentSmallCircle->LeadsTo(target)) << "the case needs a gate that is no neighbour";
        // The path is worked out from the knob's current gate, so it has to be asked for before
        // the drag moves the knob.
        const std::vector<SmallCircle*> rails = knob->DragPathTo(target);
        // Drops what the setup drag produced, leaving only the drag under test to be counted.
        sink.Clear();
        buzzes.clear();

        PressKnob();
        DragOver(target);
        EXPECT_EQ(knob->currentSmallCircle.Get(), target);
        EXPECT_EQ(car->currentGear, c.to);
        EXPECT_EQ(Label(), std::to_string(c.to));
        EXPECT_EQ(Shifts(), c.shifts);
        // One buzz per step: a short one for each point that engages neutral, a long one per gear.
        EXPECT_EQ(buzzes.size(), rails.size());
        Run(0.2f);
        EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(target)));
        ReleasePointer();
        EXPECT_EQ(car->currentGear, c.to);
    }
}

// A target that cannot be reached must leave gear, knob and buzzes as they were, with no jump
// across and no partial move. The gate is fetched from the H before that panel is hidden and the
// zigzag takes over.
TEST_F(ShiftKnobTest, ADragOverAGateItCannotReachLeavesTheKnob) {
    UseMode(0);
    SmallCircle* other = knob->GateAt(0);
    // A gate of another panel: no rails lead there.
    panel->SetActive(false);
    UseMode(3);
    const SmallCircle* start = knob->currentSmallCircle.Get();
    PressKnob();
    // Enter is called directly because the pointer cannot hit a gate on an inactive panel.
    other->Enter();
    EXPECT_EQ(knob->currentSmallCircle.Get(), start);
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_THAT(buzzes, IsEmpty());
}

// Moving onto the rail engages neutral but stays unreported until the release, which sends a
// single event with the gear that was left, here 2 to 0. The knob's logical gate changes at once
// on release, while the visible travel takes 0.15 s.
TEST_F(ShiftKnobTest, ReleaseOffTheGearsSpringsBackToRestInAFewFramesAndReportsTheGearLeft) {
    UseMode(0);
    DragTo(Gate(2));
    sink.Clear();

    PressKnob();
    DragOver(RailUnder(2));
    Run(0.2f);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_THAT(Shifts(), IsEmpty()) << "neutral is reported by the release";
    const glm::vec2 railAt = KnobPosition();
    // The knob must really have left the rest position, or the return checked below would prove
    // nothing.
    ASSERT_NE(railAt, PositionOf(Neutral()));

    ReleasePointer();
    EXPECT_EQ(knob->currentSmallCircle.Get(), knob->startingSmallCircle.Get());
    EXPECT_FALSE(car->theEngineIsRunning);
    EXPECT_EQ(Label(), "N");
    EXPECT_THAT(Shifts(), ElementsAre(Shift{2, 0.0, "0 KMh"}));
    // 0.15 s back to rest.
    Run(0.1f);
    // 0.1 s is short of the 0.15 s travel and the further 0.07 s goes just past it, so the two
    // checks bracket the arrival.
    EXPECT_FALSE(SamePlace(KnobPosition(), PositionOf(Neutral())));
    Run(0.07f);
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Neutral())));

    // The release forgot the gear: the next shift comes from 0.
    sink.Clear();
    DragTo(Gate(1));
    EXPECT_THAT(Shifts(), ElementsAre(Shift{0, 1.0, "0 KMh"}));
}

// Here the knob ends on neutral by a direct move, not by springing back from the rail. The release
// still reports the gear left, 3 to 0, and then resets lastGear so that the next shift starts from
// 0.
TEST_F(ShiftKnobTest, ReleaseOnTheNeutralGateReportsTheGearEngagedBeforeTheLastMove) {
    UseMode(0);
    // Gears 3 and 4 sit on neutral's own column in the five-gear H.
    ASSERT_TRUE(Neutral()->LeadsTo(Gate(3)));
    DragTo(Gate(3));
    sink.Clear();

    PressKnob();
    DragOver(Neutral());
    ReleasePointer();
    EXPECT_THAT(Shifts(), ElementsAre(Shift{3, 0.0, "0 KMh"}));
    EXPECT_EQ(knob->lastGear, 0);
}

TEST_F(ShiftKnobTest, ADragThroughNeutralReportsTheGearEngagedBeforeNeutral) {
    UseMode(0);
    DragTo(Gate(1));
    sink.Clear();

    PressKnob();
    // The path is asked for once, from gate 1, and then walked point by point, so the pointer
    // enters the points in between itself instead of relying on the knob to fill them in.
    for (const SmallCircle* g : knob->DragPathTo(Gate(3))) DragOver(g);
    EXPECT_EQ(car->currentGear, 3);
    EXPECT_THAT(Shifts(), ElementsAre(Shift{1, 3.0, "0 KMh"}));
    // The two memories differ after passing neutral: tempGear holds the 0 of the last move, while
    // lastGear still holds 1. The event uses 1, so a shift across neutral reads 1 to 3 and not 0
    // to 3.
    EXPECT_EQ(knob->lastGear, 1);
    EXPECT_EQ(knob->tempGear, 0) << "the move into gate 3 came from neutral";
}

// While stallUnderWay is set, a release off the gears still springs the knob back to neutral but
// sends no event.
TEST_F(ShiftKnobTest, AStallInProgressKeepsTheReleaseQuiet) {
    UseMode(0);
    DragTo(Gate(3));
    // Standing still in third the engine dies; the stall's own drop to neutral is 0.15 s away.
    car->ShowGearPanel();
    ASSERT_TRUE(car->stallUnderWay);
    sink.Clear();
    // No time is run between the start of the stall and the release, as the stall's own drop to
    // neutral would otherwise get in first.
    PressKnob();
    DragOver(RailUnder(3));
    ReleasePointer();
    EXPECT_THAT(Shifts(), IsEmpty());
    EXPECT_EQ(knob->currentSmallCircle.Get(), Neutral());
}

// A point of the pattern with an index past the gears engages neutral; one more than a step
// beyond the top gear also springs back to rest on release.
struct OddGateCase {
    int transmissionUpgrade;
    bool springsBack;
};

class OddGateIndex : public ShiftKnobTest, public ::testing::WithParamInterface<OddGateCase> {};

TEST_P(OddGateIndex, GateNineEngagesNeutral) {
    UseMode(0, GetParam().transmissionUpgrade);
    DragTo(Gate(1));
    buzzes.clear();
    SmallCircle* rail = RailUnder(1);
    // Only the index changes. The point keeps its place and its neighbours, so the knob can still
    // be dragged there from gate 1.
    rail->index = 9;

    PressKnob();
    DragOver(rail);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(Label(), "N");
    EXPECT_FALSE(car->theEngineIsRunning);
    EXPECT_THAT(buzzes, ElementsAre(75));
    ReleasePointer();
    // Exactly one of these two checks expects true: the knob is either back on neutral or still on
    // the rail point.
    EXPECT_EQ(knob->currentSmallCircle.Get() == Neutral(), GetParam().springsBack);
    EXPECT_EQ(knob->currentSmallCircle.Get() == rail, !GetParam().springsBack);
}

// Upgrades 0, 2 and 3 give 5, 7 and 8 gears. Index 9 lies beyond 5 + 1 and 7 + 1, so the knob
// springs back, but it equals 8 + 1, so with eight gears the knob stays.
INSTANTIATE_TEST_SUITE_P(Gearboxes, OddGateIndex,
                         ::testing::Values(OddGateCase{0, true}, OddGateCase{2, true}, OddGateCase{3, false}));

// --- Easy tap mode -----------------------------------------------------------------------------

TEST_F(ShiftKnobTest, EasyTapRunsTheHFromTwoToFourAndEngagesOnlyOnTheLastLeg) {
    UseMode(1);
    Tap(Gate(2));
    Run(0.3f);
    ASSERT_EQ(car->currentGear, 2);
    ASSERT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(2))));
    sink.Clear();
    buzzes.clear();

    std::vector<glm::vec2> path;
    Tap(Gate(4));
    EXPECT_EQ(car->currentGear, 0) << "neutral at once";
    EXPECT_TRUE(car->changinGearsAuto);
    EXPECT_EQ(Label(), "2") << "the label keeps the old gear until the knob reaches the rail";
    // Starts at one frame instead of zero, so t runs one frame ahead of the steps taken here.
    float t = kFrame;
    auto step = [&] {
        Frame();
        t += kFrame;
        path.push_back(KnobPosition());
    };
    while (t < 0.05f) step();
    EXPECT_EQ(Label(), "2");
    while (t < 0.08f) step();
    EXPECT_EQ(Label(), "N");
    EXPECT_EQ(car->currentGear, 0);
    while (t < 0.11f) step();
    EXPECT_EQ(car->currentGear, 0);
    while (t < 0.15f) step();
    EXPECT_EQ(car->currentGear, 4);
    EXPECT_EQ(Label(), "4");
    EXPECT_FALSE(car->changinGearsAuto);
    EXPECT_THAT(buzzes, ElementsAre(100));
    while (t < 0.3f) step();
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(4))));

    // Legs end exactly on the rail under gear 2 and under gear 4.
    const glm::vec2 rail2{PositionOf(Gate(2)).x, 0.0f};
    // A rail point has the x of its gate and y 0, the height of the neutral rail.
    const glm::vec2 rail4{PositionOf(Gate(4)).x, 0.0f};
    // Builds a predicate for find_if. The point is captured by value, so the predicate does not
    // depend on the argument that made it, and the cast turns the result of SamePlace into a plain
    // bool.
    auto at = [](glm::vec2 p) { return [p](glm::vec2 q) { return static_cast<bool>(SamePlace(p, q)); }; };
    auto it2 = std::find_if(path.begin(), path.end(), at(rail2));
    ASSERT_NE(it2, path.end());
    // The search goes on from it2, so this also proves the order: first the rail under gear 2,
    // then the rail under gear 4.
    EXPECT_NE(std::find_if(it2, path.end(), at(rail4)), path.end());
    EXPECT_THAT(Shifts(), IsEmpty()) << "the gear engages after MoveThere has looked";
}

// Tapping neutral gives the car gear 0 at once, and the whole trip back makes one short buzz of
// 75.
TEST_F(ShiftKnobTest, EasyTapOnNeutralTravelsBackAlongTheRail) {
    UseMode(1);
    Tap(Gate(1));
    Run(0.3f);
    buzzes.clear();
    Tap(Neutral());
    EXPECT_EQ(car->currentGear, 0);
    Run(0.3f);
    EXPECT_EQ(Label(), "N");
    EXPECT_FALSE(car->theEngineIsRunning);
    EXPECT_THAT(buzzes, ElementsAre(75));
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Neutral())));
}

TEST_F(ShiftKnobTest, EasyTapOnTheKnobsOwnGateChangesNothing) {
    UseMode(1);
    Tap(Gate(3));
    Run(0.3f);
    buzzes.clear();
    sink.Clear();
    // Calls the gate itself, since a pointer tap at this spot lands on the knob. Both routes must
    // leave the gear alone and start no tween.
    Gate(3)->Tap();
    Tap(Gate(3));  // lands on the knob, which covers its gate
    Run(0.3f);
    EXPECT_EQ(car->currentGear, 3);
    EXPECT_THAT(buzzes, IsEmpty());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(ShiftKnobTest, TapsAreIgnoredOnceTheRaceIsOverButDragsAreNot) {
    UseMode(1);
    TheRace().state = GameState::Victory;
    Tap(Gate(1));
    Run(0.3f);
    EXPECT_EQ(car->currentGear, 0);

    // Changes the mode in the profile only. The panel made for mode 1 can stay, because modes 0
    // and 1 share the H.
    TheProfile().SetDriveMode(0);
    PressKnob();
    DragOver(RailUnder(1));
    DragOver(Gate(1));
    EXPECT_EQ(car->currentGear, 1);
}

// --- Tap mode ----------------------------------------------------------------------------------

TEST_F(ShiftKnobTest, TapModeStepsFromOneToFourOneGearEvery011Seconds) {
    UseMode(3);
    ASSERT_EQ(car->currentGear, 1);
    car->KMh = 40.0f;
    Tap(Gate(4));
    EXPECT_EQ(car->currentGear, 2) << "the first step is at once";
    // Steps 0.11 s apart fall at about 0.11 and 0.22 s after the first. The checks at 0.09, 0.12,
    // 0.20 and 0.24 s lie just before and just after each of them.
    Run(0.09f);
    EXPECT_EQ(car->currentGear, 2);
    Run(0.03f);
    EXPECT_EQ(car->currentGear, 3);
    Run(0.08f);
    EXPECT_EQ(car->currentGear, 3);
    Run(0.04f);
    EXPECT_EQ(car->currentGear, 4);
    // Much longer than another step would take, so a sequence that ran on past gear 4 to gear 5
    // would show.
    Run(0.5f);
    EXPECT_EQ(car->currentGear, 4);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(4));
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(4))));
    EXPECT_THAT(Shifts(), ElementsAre(Shift{1, 2.0, "40 KMh"}, Shift{2, 3.0, "40 KMh"}, Shift{3, 4.0, "40 KMh"}));
    EXPECT_THAT(buzzes, ElementsAre(100, 100, 100));
}

TEST_F(ShiftKnobTest, TapModeDownwardsAndNeighbourTaps) {
    UseMode(3);
    Tap(Gate(2));
    EXPECT_EQ(car->currentGear, 2) << "a neighbouring gear moves at once";
    Run(0.3f);
    Tap(Gate(5));
    Run(0.5f);
    ASSERT_EQ(car->currentGear, 5);
    sink.Clear();
    Tap(Gate(2));
    Run(0.5f);
    EXPECT_EQ(car->currentGear, 2);
    // Going down from 5 to 2 also takes single steps, and each one reports the gear directly above
    // it as the previous one.
    EXPECT_THAT(Shifts(), ElementsAre(Shift{5, 4.0, "0 KMh"}, Shift{4, 3.0, "0 KMh"}, Shift{3, 2.0, "0 KMh"}));
}

// --- Both ----------------------------------------------------------------------------------------

struct FirstTouchCase {
    int driveMode;
    bool byKnob;  // else by a gate tap
    // Whether the race is expected to leave BeforeStart for Normal on this touch.
    bool starts;
};

class FirstLevelTouch : public ShiftKnobTest, public ::testing::WithParamInterface<FirstTouchCase> {};

// Level 1, tutorial 0 and a race still in BeforeStart are set up together, so that only the mode
// and the kind of touch decide the outcome.
TEST_P(FirstLevelTouch, TheFirstTouchOfTheLeverStartsLevelOne) {
    const FirstTouchCase c = GetParam();
    TheProfile().SetLevel(1);
    TheProfile().SetTutorial(0);
    TheRace().state = GameState::BeforeStart;
    UseMode(c.driveMode);
    if (c.byKnob) {
        PressKnob();
        ReleasePointer();
    } else {
        Tap(Gate(2));
    }
    EXPECT_EQ(TheRace().state, c.starts ? GameState::Normal : GameState::BeforeStart);
}

// Pressing the knob starts the race in modes 0, 1 and 3, a gate tap only in modes 1 and 3, and
// mode 2 starts it by neither.
INSTANTIATE_TEST_SUITE_P(Modes, FirstLevelTouch,
                         ::testing::Values(FirstTouchCase{0, true, true}, FirstTouchCase{1, true, true},
                                           FirstTouchCase{3, true, true}, FirstTouchCase{2, true, false},
                                           FirstTouchCase{1, false, true}, FirstTouchCase{3, false, true},
                                           FirstTouchCase{0, false, false}, FirstTouchCase{2, false, false}));

// Each pair breaks one of the two conditions: level 2 with tutorial 0, then level 1 with tutorial
// 1. Pressing the knob in mode 0 would start the race if both held.
TEST_F(ShiftKnobTest, OnlyTheFirstLevelWithoutTutorialStartsOnTouch) {
    for (auto [level, tutorial] : {std::pair{2, 0}, std::pair{1, 1}}) {
        TheProfile().SetLevel(level);
        TheProfile().SetTutorial(tutorial);
        TheRace().state = GameState::BeforeStart;
        if (!knob) UseMode(0);
        PressKnob();
        ReleasePointer();
        EXPECT_EQ(TheRace().state, GameState::BeforeStart) << "level " << level << " tutorial " << tutorial;
    }
}

TEST_F(ShiftKnobTest, AShiftCancelsTheOverheatCountdown) {
    UseMode(3);
    testing::StartOverheatCountdown(*car);
    ASSERT_TRUE(car->overheatCountdownActive);
    bool exploded = false;
    // Stands in for the explosion, as a routine run by the car. The flag is a parameter and not a
    // capture because the lambda object is gone once this statement ends, while the coroutine goes
    // on and keeps only its parameters.
    car->StartRoutine([](bool& flag) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5f);
        flag = true;
    }(exploded));
    Tap(Gate(2));
    // Twice the routine's 0.5 s wait, so an uncancelled routine would have set the flag by now.
    Run(1.0f);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_FALSE(exploded);
}

TEST_F(ShiftKnobTest, NoBuzzWhileVibrationIsOff) {
    TheProfile().SetVibration(0);
    UseMode(3);
    Tap(Gate(2));
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_THAT(buzzes, IsEmpty());
}

// The rest gate is the first entry of the gate list, so the same call means neutral with label N
// in the H and gear 1 in the zigzag.
TEST_F(ShiftKnobTest, MoveThereToTheRestGateIsNeutralInTheHAndFirstGearInTheZigzag) {
    UseMode(0);
    DragTo(Gate(2));
    knob->MoveThere(knob->startingSmallCircle.Get());
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(Label(), "N");

    panel->SetActive(false);
    UseMode(3);
    Tap(Gate(3));
    Run(0.3f);
    ASSERT_EQ(car->currentGear, 3);
    knob->MoveThere(knob->startingSmallCircle.Get());
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_EQ(Label(), "1");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The car's exhaust puffs at every gear engaged while racing, not while waiting at the lights.
TEST_F(ShiftKnobTest, EngagingAGearInTheRacePuffsTheExhaust) {
    engine::GameObject* pipe = world.CreateObject("Pipe");
    auto* puff = pipe->AddComponent<engine::ParticleSystem>();
    // Stopped and cleared first, so that IsPlaying can only turn true through a shift.
    puff->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    car->effects.egzosParticles = {puff, puff};
    UseMode(3);
    // The waiting case has to come first: once the puff is playing, it could no longer show that a
    // shift had left it alone.
    TheRace().state = GameState::BeforeStart;
    knob->MoveThere(Gate(2));
    Run(0.3f);
    EXPECT_FALSE(puff->IsPlaying());
    TheRace().state = GameState::Normal;
    knob->MoveThere(Gate(3));
    Run(0.3f);
    EXPECT_TRUE(puff->IsPlaying());
}

}  // namespace
}  // namespace game::test
