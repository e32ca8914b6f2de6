#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class HUD;
class RaceReadouts;

// Builds the race scene's heads-up display by code: the canvas with its scaler, every panel,
// caption and picture of the pre-race screen, the race layout and the result card, the start
// lights, and the HUD with its screens (PreRaceScreen, RaceReadouts, ResultCard) holding them.
// Portrait, authored for a canvas about 1242 units wide.
//
//   HUD& hud = HudBuilder::Build(world);   // in the race scene's build, after the level manager
//
// The shift-pattern panels (gearArea…gearArea8M) and the swipe panel (inputPanelM) of the
// readouts come from BuildShiftPanels, called next with gearPanelHolder.
// The upgrade buttons are made elsewhere and put under bottomUpgradePanel before the first
// frame. Everything but the pre-race screen starts hidden; the screens' starts decide what shows.
class HudBuilder {
public:
    // "LevelCircleKnob", the level strip's knob, unless the world has one.
    static void RegisterTemplates(engine::World& world);
    static HUD& Build(engine::World& world);

    // The eight shift-pattern panels into readouts.gearArea … gearArea8M and, unless the readouts
    // have one, the swipe panel into readouts.inputPanelM; all under `canvas` (the readouts'
    // panel holder), the swipe panel below the patterns so that the knob stays on top of it.
    static void BuildShiftPanels(engine::World& world, RaceReadouts& readouts, engine::Transform* canvas);
};

}  // namespace game
