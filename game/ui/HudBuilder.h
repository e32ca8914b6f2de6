#pragma once

namespace engine {
class World;
}

namespace game {

class HUD;

// Builds the race scene's heads-up display by code: the canvas with its scaler, every panel,
// caption and picture of the pre-race screen and the race layout, the start lights, and the HUD
// component holding them all. Portrait, authored for a canvas about 1242 units wide.
//
//   HUD& hud = HudBuilder::Build(world);   // in the race scene's build, after the level manager
//
// The shift-pattern panels (gearArea…gearArea8M) and the swipe panel (inputPanelM) come from
// ShiftPatternBuilder::BuildShiftPanels, called next with gearPanelHolder. The result panels and the upgrade buttons are made
// elsewhere and put into the fields (the buttons under bottomUpgradePanel) before the first
// frame. Everything but the pre-race screen starts hidden; the HUD's start decides what shows.
class HudBuilder {
public:
    // "LevelCircleKnob", the level strip's knob, unless the world has one.
    static void RegisterTemplates(engine::World& world);
    static HUD& Build(engine::World& world);
};

}  // namespace game
