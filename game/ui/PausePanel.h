#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/race/GameState.h"

namespace engine {
class AudioSource;
}

namespace game {

// The pause of a race: Escape, P or the pause button while the race runs, and by itself when
// the window loses focus (as a phone game stops when it goes to the background), so an engine
// never blows while the player is away. While paused the world's time stands still, so the
// physics, the race time, the routines and every timer stop; the race state reads Pause; the
// sounds hold where they were. The panel offers resume and the settings.
class PausePanel : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The race is under way (lights, racing, or the explosion's countdown) and nothing else
    // holds the time still.
    [[nodiscard]] bool CanPause() const;
    [[nodiscard]] bool Paused() const { return paused_; }
    void Pause();
    void Resume();
    // The pause key: pauses a running race, resumes a paused one. Returns whether it did either.
    bool TogglePause();
    void SettingsButtonHandleEvent();

    // The dimmed layer with the card; shown while paused.
    engine::Ref<engine::GameObject> pausePanel;
    // The round button in the race layout; shown while a pause is possible.
    engine::Ref<engine::GameObject> pauseButton;

private:
    bool paused_ = false;
    GameState stateBefore_ = GameState::Normal;
    float timeScaleBefore_ = 1.0f;
    std::vector<engine::Ref<engine::AudioSource>> heldSounds_;
};

}  // namespace game
