#include "game/ui/PausePanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/race/RaceContext.h"
#include "game/ui/ExplodePanel.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/SettingsPanel.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void PausePanel::Awake() { Race(*this).pause = this; }

void PausePanel::Update() { SetShown(pauseButton, !paused_ && CanPause()); }

void PausePanel::OnApplicationFocus(bool focused) {
    // Coming back leaves the race paused: the player resumes when ready.
    if (!focused && CanPause()) Pause();
}

bool PausePanel::CanPause() const {
    if (paused_) return false;
    // An advert holds the time still already, and gives it back itself.
    if (world().clock().timeScale <= 0.0f) return false;
    const RaceContext& race = Race(*this);
    switch (race.state) {
        case GameState::Normal: return true;
        case GameState::BeforeStart: {
            // After the tap to play, while the lights count down; before it the pre-race screen waits anyway.
            const PreRaceScreen* preRace = race.preRace.Get();
            const RaceReadouts* readouts = race.readouts.Get();
            return preRace && readouts && !Shown(preRace->ttpPanel) && Shown(readouts->upperPanel);
        }
        case GameState::Failed: {
            // The explosion's countdown: the paid way back must not run out while the player is away.
            const ExplodePanel* explode = race.explodePanel.Get();
            return explode && Shown(explode->explodePanel) && !Shown(explode->explodeTryAgainButton);
        }
        default: return false;
    }
}

void PausePanel::Pause() {
    if (!CanPause()) return;
    paused_ = true;
    RaceContext& race = Race(*this);
    stateBefore_ = race.state;
    race.state = GameState::Pause;
    timeScaleBefore_ = world().clock().timeScale;
    world().clock().timeScale = 0.0f;
    heldSounds_.clear();
    for (engine::AudioSource* sound : world().FindObjectsOfType<engine::AudioSource>()) {
        if (!sound->isPlaying()) continue;
        sound->Pause();
        heldSounds_.emplace_back(sound);
    }
    SetShown(pausePanel, true);
    SetShown(pauseButton, false);
}

void PausePanel::Resume() {
    if (!paused_) return;
    paused_ = false;
    RaceContext& race = Race(*this);
    if (race.state == GameState::Pause) race.state = stateBefore_;
    world().clock().timeScale = timeScaleBefore_;
    for (const engine::Ref<engine::AudioSource>& sound : heldSounds_) {
        if (engine::AudioSource* s = sound.Get()) s->UnPause();
    }
    heldSounds_.clear();
    SetShown(pausePanel, false);
    if (SettingsPanel* settings = race.settings.Get(); settings && Shown(settings->settingsPanel)) {
        settings->SettingsButtonCloserHandleEvent();
    }
}

bool PausePanel::TogglePause() {
    if (paused_) {
        Resume();
        return true;
    }
    if (!CanPause()) return false;
    Pause();
    return true;
}

void PausePanel::SettingsButtonHandleEvent() {
    SettingsPanel* settings = Race(*this).settings.Get();
    if (!settings) return;
    settings->SettingsButtonHandleEvent();
    // Mid-race only what leaves the race as it is: the drive mode and the name wait for the next one.
    if (engine::Image* driveMode = settings->b_DriveMode.Get()) {
        if (engine::Transform* row = driveMode->transform().Parent()) row->gameObject().SetActive(false);
    }
    SetShown(settings->enterNameButton, false);
}

}  // namespace game
