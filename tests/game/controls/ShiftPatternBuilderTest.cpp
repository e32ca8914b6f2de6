/*
 * Checks the gear panels for five to eight gears in both patterns: the H with a neutral rail and
 * the zigzag made of gears alone. UseMode provides the panel for a drive mode and upgrade, and the
 * tests then read its gates, their positions and their neighbour links. The same properties are
 * tested on all eight panels, so a change to one layout is held to the rules of the others. The
 * knob relies on these rules when it looks up gates by list entry and finds its way from neighbour
 * to neighbour.
 */
#include "game/controls/ShiftPatternBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShiftFixture.h"
#include "engine/ui/Image.h"

namespace game::test {
namespace {

struct PanelCase {
    int driveMode;
    int transmissionUpgrade;
    const char* name;
};

// Works out the expected shape from the test parameter: 5 gears plus one per upgrade, and a
// neutral gate only in modes 0 and 1. AllGates also returns the rail points, which the knob's own
// gate list leaves out.
class EveryPanel : public ShiftFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    int Gears() const { return 5 + GetParam().transmissionUpgrade; }
    bool WithNeutral() const { return GetParam().driveMode < 2; }
    std::vector<SmallCircle*> AllGates() const { return panel->GetComponentsInChildren<SmallCircle>(); }
};

TEST_P(EveryPanel, GateListFollowsTheLayoutOrder) {
    UseMode(GetParam().driveMode, GetParam().transmissionUpgrade);
    EXPECT_EQ(panel->Name(), GetParam().name);
    // In the H entry 0 is neutral, so entry and gear number agree. The zigzag has no neutral and
    // its entry 0 is gear 1. With five gears that makes six entries in the H and five in the
    // zigzag.
    const int offset = WithNeutral() ? 0 : 1;
    ASSERT_EQ(knob->smallCircleList.size(), static_cast<size_t>(Gears() + 1 - offset));
    for (int entry = 0; entry < static_cast<int>(knob->smallCircleList.size()); ++entry) {
        EXPECT_EQ(knob->GateAt(entry)->index, entry + offset) << "entry " << entry;
    }
    EXPECT_EQ(knob->startingSmallCircle.Get(), knob->GateAt(0));
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(knob->GateAt(0))));
    EXPECT_EQ(Label(), WithNeutral() ? "N" : "1");
    EXPECT_FALSE(knob->tutorialParmak->ActiveSelf());
}

TEST_P(EveryPanel, OddGearsAboveEvenGearsBelow) {
    UseMode(GetParam().driveMode, GetParam().transmissionUpgrade);
    for (int g = 1; g <= Gears(); ++g) {
        const float y = PositionOf(Gate(g)).y;
        EXPECT_TRUE(g % 2 != 0 ? y > 0.0f : y < 0.0f) << "gear " << g;
    }
    if (WithNeutral()) {
        // The H: pairs share a column, columns step right, neutral is the middle of the rail.
        for (int g = 1; g + 1 <= Gears(); g += 2) EXPECT_EQ(PositionOf(Gate(g)).x, PositionOf(Gate(g + 1)).x);
        // Moves from one odd gear to the next, which is one column at a time: 1, 3, 5 and so on.
        for (int g = 1; g + 2 <= Gears(); g += 2) EXPECT_LT(PositionOf(Gate(g)).x, PositionOf(Gate(g + 2)).x);
        EXPECT_EQ(PositionOf(Neutral()), glm::vec2(0.0f));
        // The first and last columns lie equally far from the centre. The last column is found by
        // its odd gear: 5 with five or six gears, 7 with seven or eight.
        EXPECT_NEAR(PositionOf(Gate(1)).x, -PositionOf(Gate(Gears() % 2 ? Gears() : Gears() - 1)).x, 0.01f);
    } else {
        // In the zigzag each gear has its own column, further right than the one before.
        for (int g = 1; g < Gears(); ++g) EXPECT_LT(PositionOf(Gate(g)).x, PositionOf(Gate(g + 1)).x);
    }
}

TEST_P(EveryPanel, NeighboursAreMutualAndKeepDragsOnThePattern) {
    UseMode(GetParam().driveMode, GetParam().transmissionUpgrade);
    for (SmallCircle* gate : AllGates()) {
        ASSERT_FALSE(gate->gidilebilecekYollar.empty()) << gate->gameObject().Name();
        for (const engine::Ref<SmallCircle>& n : gate->gidilebilecekYollar) {
            EXPECT_TRUE(n->LeadsTo(gate)) << gate->gameObject().Name() << " -> " << n->gameObject().Name();
            if (WithNeutral()) {
                // Every way in and out of a gear gate runs through the neutral rail.
                const bool gear = gate->index >= 1 && gate->index <= 8;
                // No gearbox goes above 8, so 1 to 8 covers the gears, while neutral with 0 and
                // the rail points with more than 9 fall outside.
                const bool toGear = n->index >= 1 && n->index <= 8;
                EXPECT_FALSE(gear && toGear) << gate->gameObject().Name() << " -> " << n->gameObject().Name();
            } else {
                // Zigzag neighbours are consecutive gears, so a drag cannot skip one.
                EXPECT_EQ(std::abs(n->index - gate->index), 1);
            }
        }
    }
    // Every gear can be reached from every other by dragging.
    for (int from = 1; from <= Gears(); ++from) {
        // Puts the knob's logical position on the gate without a real move, as DragPathTo starts
        // from there. No gear has to engage for this check.
        knob->currentSmallCircle = Gate(from);
        for (int to = 1; to <= Gears(); ++to) {
            if (to != from) {
                EXPECT_FALSE(knob->DragPathTo(Gate(to)).empty()) << from << " -> " << to;
            }
        }
    }
}

// Whatever the knob's list does not contain must be a rail point of the H. An index above 9 is
// more than one step past even the eighth gear, so releasing the knob there springs it back with
// any gearbox.
TEST_P(EveryPanel, PointsOffTheGearsEngageNeutralAndSpringBack) {
    UseMode(GetParam().driveMode, GetParam().transmissionUpgrade);
    std::set<const SmallCircle*> listed;
    for (int e = 0; e < static_cast<int>(knob->smallCircleList.size()); ++e) listed.insert(knob->GateAt(e));
    for (SmallCircle* gate : AllGates()) {
        if (listed.count(gate)) continue;
        EXPECT_TRUE(WithNeutral()) << "the zigzag has only its gears";
        EXPECT_EQ(PositionOf(gate).y, 0.0f) << "rail points lie on the neutral rail";
        EXPECT_GT(gate->index, 9);
    }
}

TEST_P(EveryPanel, GatesDoNotOverlapAndTheyAreWhatThePointerHits) {
    UseMode(GetParam().driveMode, GetParam().transmissionUpgrade);
    const std::vector<SmallCircle*> gates = AllGates();
    for (size_t i = 0; i < gates.size(); ++i) {
        const auto a = gates[i]->gameObject().GetComponent<engine::RectTransform>();
        for (size_t j = i + 1; j < gates.size(); ++j) {
            const auto b = gates[j]->gameObject().GetComponent<engine::RectTransform>();
            const float d = glm::distance(a->anchoredPosition, b->anchoredPosition);
            // Treats the gates as circles: the centres must be further apart than the two half
            // widths together. Gates 80 and 60 wide, for example, would need more than 70.
            EXPECT_GT(d, (a->sizeDelta.x + b->sizeDelta.x) * 0.5f)
                << gates[i]->gameObject().Name() << " and " << gates[j]->gameObject().Name();
        }
        // Rails and labels draw over nothing that matters: the gate itself takes the pointer.
        if (gates[i] != knob->currentSmallCircle.Get()) {
            // The gate under the knob is left out, because there the pointer hits the knob, as
            // checked after the loop.
            EXPECT_EQ(ui.Raycast(At(gates[i])), &gates[i]->gameObject()) << gates[i]->gameObject().Name();
        }
    }
    EXPECT_EQ(ui.Raycast(At(knob)), &knob->gameObject()) << "the knob covers its gate";
}

// Covers each gear count from 5 to 8 once per pattern, with both modes of a pattern taking turns.
// The panel name doubles as the test name, so it has to be unique and free of characters that
// GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Panels, EveryPanel,
                         ::testing::Values(PanelCase{0, 0, "gearArea"}, PanelCase{0, 1, "gearArea6"},
                                           PanelCase{1, 2, "gearArea7"}, PanelCase{1, 3, "gearArea8"},
                                           PanelCase{2, 0, "gearAreaM"}, PanelCase{3, 1, "gearArea6M"},
                                           PanelCase{2, 2, "gearArea7M"}, PanelCase{3, 3, "gearArea8M"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
