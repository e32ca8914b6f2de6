#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/race/GameState.h"
#include "game/race/RaceEvents.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class ExplodePanel;
class HUD;
class LevelManager;
class NitroScreen;
class NewCarPanel;
class PausePanel;
class Player;
class PreRaceScreen;
class RaceReadouts;
class ResultCard;
class SettingsPanel;
class ShiftKnob;
class ShopHUD;
class UpgradePanel;

// One race: everything the parts of one load of the race scene share. The world owns it and
// drops it when the next scene loads, so every race starts from a fresh one; nothing of a race
// outlives its scene. The handles are weak: each part registers itself when it wakes and reads
// as empty once destroyed, so "a missing part skips the step" holds.
//
// Reach it with game::Race(component) or game::Race(world). The race includes no screen,
// control, car or track header: those include the race.
class RaceContext {
public:
    // The race state everyone shares (BeforeStart until the lights turn green).
    GameState state = GameState::BeforeStart;
    RaceEvents events;

    engine::Ref<Player> player;
    engine::Ref<LevelManager> levelManager;
    // The knob of the shift pattern in use.
    engine::Ref<ShiftKnob> knob;
    // The heads-up display and its screens.
    engine::Ref<HUD> hud;
    engine::Ref<PreRaceScreen> preRace;
    engine::Ref<RaceReadouts> readouts;
    engine::Ref<ResultCard> resultCard;
    engine::Ref<NitroScreen> nitro;
    engine::Ref<ExplodePanel> explodePanel;
    // The pre-race screen's upgrade buttons, the car shop over it, and the new-car offer in
    // front of the result card.
    engine::Ref<UpgradePanel> upgradePanel;
    engine::Ref<ShopHUD> shop;
    engine::Ref<NewCarPanel> newCarPanel;
    // The settings and the name entry.
    engine::Ref<SettingsPanel> settings;
    engine::Ref<PausePanel> pause;

    // Where the opponents' progress bars go: the in-race upper panel.
    engine::Ref<engine::GameObject> progressBarArea;
    // Tuning the HUD reads at its start for the parts that start after it: the car's power
    // factor and the follow camera's offset choice (an index into its offsets).
    float coefficientOfSpeed = 1.0f;
    int cameraOffset = 0;
    // A panel over the race (the settings card) takes the arrow keys for its rows, so they shift nothing.
    bool panelTakesKeys = false;
    // The finish nitro's slow motion is on (its screen sets it after a win).
    bool isNitroOnline = false;

    // The race is on: the state turns Normal and Started is published.
    void BeginRace() {
        state = GameState::Normal;
        events.Publish(RaceEventKind::Started);
    }

    // The player's finish: set when the player joins the finishing order, with its index there
    // (0 = first home).
    bool isPlayerFinishLine = false;
    int playerFinishIndex = 0;
};

// The race of the scene `component` (or `world`) runs in; made on first use.
[[nodiscard]] RaceContext& Race(engine::World& world);
[[nodiscard]] RaceContext& Race(const engine::Component& component);
// Starts a fresh race for the scene being built.
RaceContext& NewRace(engine::World& world);

}  // namespace game
