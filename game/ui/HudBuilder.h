#pragma once

namespace engine {
class World;
}

namespace game {

class HUD;

// Builds the race scene's heads-up display by code: the canvas with its scaler, every panel,
// caption and picture of the pre-race screen, the race layout and the result card, the start
// lights, and the HUD with its screens (PreRaceScreen, RaceReadouts, ResultCard) holding them.
// Portrait, authored for a canvas about 1242 units wide.
//
//   HUD& hud = HudBuilder::Build(world);   // in the race scene's build, after the level manager
//
// The shift-pattern panels (gearArea…gearArea8M) and the swipe panel (inputPanelM) of the
// readouts come from ShiftPatternBuilder::BuildShiftPanels, called next with gearPanelHolder.
// The upgrade buttons are made elsewhere and put under bottomUpgradePanel before the first
// frame. Everything but the pre-race screen starts hidden; the screens' starts decide what shows.
class HudBuilder {
public:
    // "LevelCircleKnob", the level strip's knob, unless the world has one.
    static void RegisterTemplates(engine::World& world);
    static HUD& Build(engine::World& world);
};

}  // namespace game
