#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

// Builds the shift-pattern panels by code, as the scene would hold them: gates with their
// panel positions, indices and neighbour lists, the rails drawn between them, one knob with its
// gear label and the tutorial finger per panel.
//
//   Neutral layout, an H: gears 1, 3, 5, 7 above the neutral rail (vertical position 0) and
//   2, 4, 6, 8 below it, one column per pair; neutral sits in the middle of the rail and is the
//   rest gate. Each column meets the rail at a rail point (index 10 + column, so it engages
//   neutral and springs back to rest on release in every gearbox).
//   M layout, a zigzag without neutral: odd gears on the upper row, even gears on the lower
//   row, each gear one step to the right of the one before; gear 1 is the rest gate.
//
// Panels are built hidden; the race readouts show the one that fits the drive mode and the
// gearbox (HudBuilder::BuildShiftPanels puts them there), and a knob becomes the race's knob
// (RaceContext::knob) when its panel first shows.
class ShiftPatternBuilder {
public:
    static constexpr int kRailPointIndexBase = 10;

    enum class Layout { Neutral, M };

    // One panel under `parent`, hidden, named `name`.
    static engine::GameObject* BuildPanel(engine::World& world, engine::Transform* parent, Layout layout,
                                          int forwardGears, const std::string& name);

    // The swipe drive panel: an invisible area over the holder and above it, hidden.
    static engine::GameObject* BuildSwipePanel(engine::World& world, engine::Transform* parent);
};

}  // namespace game
