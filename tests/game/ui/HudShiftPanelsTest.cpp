/*
 * Checks how the builder hands the shift-pattern panels to the readouts: eight separate panels
 * plus one swipe panel, all hidden, the swipe panel coming first among its siblings. One test
 * inspects the readouts the fixture provides; the other runs the builder on a second readouts
 * object that already has a swipe panel.
 */
#include "game/ui/HudBuilder.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/game/controls/ShiftFixture.h"

namespace game::test {
namespace {

// The HUD builder puts the shift-pattern panels into the readouts' fields.
class ShiftPanelsTest : public ShiftFixture {};

TEST_F(ShiftPanelsTest, TheReadoutsHoldEightHiddenPanelsAndTheSwipePanelUnderThem) {
    using Readouts = RaceReadouts;
    // Pointers to members let one loop check the eight fields, and the set below exposes two
    // fields sharing a panel.
    const engine::Ref<engine::GameObject> Readouts::*fields[] = {
        &Readouts::gearArea,  &Readouts::gearArea6,  &Readouts::gearArea7,  &Readouts::gearArea8,
        &Readouts::gearAreaM, &Readouts::gearArea6M, &Readouts::gearArea7M, &Readouts::gearArea8M};
    std::set<const engine::GameObject*> distinct;
    const engine::GameObject* swipe = readouts->inputPanelM.Get();
    ASSERT_NE(swipe, nullptr);
    EXPECT_FALSE(swipe->ActiveSelf());
    for (const auto field : fields) {
        const engine::GameObject* p = (readouts->*field).Get();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->ActiveSelf());
        EXPECT_EQ(p->transform().Parent(), &canvas->transform());
        // The lower sibling index puts the swipe panel beneath the patterns.
        EXPECT_LT(swipe->transform().SiblingIndex(), p->transform().SiblingIndex());
        distinct.insert(p);
    }
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(TheRace().knob.Get(), nullptr) << "no knob wakes before its panel shows";
}

TEST_F(ShiftPanelsTest, AnExistingSwipePanelIsKept) {
    engine::GameObject* own = world.CreateObject("OwnSwipe", &canvas->transform());
    engine::GameObject* otherObject = world.CreateObject("Readouts2");
    otherObject->SetActive(false);
    RaceReadouts* other = otherObject->AddComponent<RaceReadouts>();
    other->inputPanelM = own;
    HudBuilder::BuildShiftPanels(world, *other, &canvas->transform());
    EXPECT_EQ(other->inputPanelM.Get(), own);
}

}  // namespace
}  // namespace game::test
