/*
 * Checks that keyboard shifts move the lever by the rules of the current drive mode. Each test
 * shows a panel through the fixture, presses keys and reads the car's gear, the knob's gate and
 * the analytics. The sink gathers reports across a whole test, so it is emptied wherever two runs
 * are compared or a mode is changed.
 */
#include "game/controls/ShiftKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShiftFixture.h"

namespace game::test {
namespace {

using ::testing::IsEmpty;

class ShiftKeysTest : public ShiftFixture {
protected:
    // Down and up get a frame each, then 0.3 s lets the knob finish its travel, so the next press
    // starts from a resting lever.
    void Press(engine::Key key) {
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
        Run(0.3f);
    }
    // The events a run of shifts sent, cleared afterwards.
    std::vector<AnalyticsEvent> Take() {
        std::vector<AnalyticsEvent> out = GearChanges();
        sink.Clear();
        return out;
    }
};

void ExpectSameReports(const std::vector<AnalyticsEvent>& keys, const std::vector<AnalyticsEvent>& drag) {
    // An ASSERT, so that unequal lengths end the function before the loop indexes past the shorter
    // list.
    ASSERT_EQ(keys.size(), drag.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].ToJsonLine(), drag[i].ToJsonLine());
}

TEST_F(ShiftKeysTest, InDragModeAKeyShiftsLikeADragAndReportsTheSame) {
    UseMode(0);
    // The reports carry the speed. Setting it once gives both runs the same value, so their JSON
    // lines can match exactly.
    car->KMh = 33.0f;
    Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 1) << "up from neutral is first gear";
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(1));
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(1))));
    Press(engine::Key::W);
    EXPECT_EQ(car->currentGear, 2);
    Press(engine::Key::S);
    Press(engine::Key::Down);
    EXPECT_EQ(car->currentGear, 0) << "down from first gear is neutral";
    EXPECT_EQ(knob->currentSmallCircle.Get(), Neutral());
    EXPECT_EQ(Label(), "N");
    EXPECT_FALSE(car->changinGearsAuto);
    const std::vector<AnalyticsEvent> byKeys = Take();

    DragTo(Gate(1));
    DragTo(Gate(2));
    DragTo(Gate(1));
    // Into the rail and let go: the lever springs back to neutral.
    DragTo(RailUnder(1));
    ASSERT_EQ(car->currentGear, 0);
    ExpectSameReports(byKeys, Take());
    EXPECT_EQ(byKeys.size(), 4u);
}

TEST_F(ShiftKeysTest, KeysStopAtTheEndsOfTheGearbox) {
    UseMode(0);
    Press(engine::Key::Down);
    EXPECT_EQ(car->currentGear, 0);
    // Two presses more than the five gears: the sixth and seventh must leave the lever in fifth.
    for (int i = 0; i < 7; ++i) Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 5);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(5));
}

TEST_F(ShiftKeysTest, TheZigzagHasNoNeutralBelowFirstGear) {
    UseMode(2, 1);
    Press(engine::Key::Down);
    EXPECT_EQ(car->currentGear, 1);
    // Starting in first of six gears, five presses shift and the last two do nothing, hence five
    // reports below.
    for (int i = 0; i < 7; ++i) Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 6);
    EXPECT_EQ(GearChanges().size(), 5u);
}

TEST_F(ShiftKeysTest, InTheTapModesAKeyTapsTheNextGate) {
    UseMode(3);
    Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_EQ(GearChanges().size(), 1u);

    panel->SetActive(false);
    UseMode(1);
    // Drops the report from the tap mode above, which would otherwise spoil the check for none.
    sink.Clear();
    Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(1))));
    EXPECT_THAT(GearChanges(), IsEmpty()) << "as a tap in easy tap mode, no report";
    // Taps are ignored after the race, and so are the keys that tap.
    TheRace().state = GameState::Victory;
    Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 1);
}

TEST_F(ShiftKeysTest, OnlyTheKnobInUseListens) {
    UseMode(0);
    ShiftKnob* first = knob;
    panel->SetActive(false);
    UseMode(0, 1);
    ASSERT_NE(knob, first);
    // Shows the first panel again so that two knobs are active and could both hear the key. The
    // race is then pointed at the second knob, whatever showing the first one did to that
    // reference.
    first->gameObject().transform().Parent()->gameObject().SetActive(true);
    TheRace().knob = knob;
    Press(engine::Key::Up);
    EXPECT_EQ(car->currentGear, 1) << "one shift, not one per panel";
}

}  // namespace
}  // namespace game::test
