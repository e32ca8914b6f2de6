/*
 * Keeps one sound-effect object alive across scene loads: Awake claims the session's slot, adds
 * the audio source and hands it to the registry, and OnDestroy gives both back.
 */
#include "game/session/GameAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/profile/AudioManager.h"
#include "game/profile/SoundClips.h"
#include "game/session/GameSession.h"

namespace game {

void GameAudioSource::Awake() {
    GameSession& session = Session(*this);
    if (session.gameAudioSource && session.gameAudioSource.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    session.gameAudioSource = this;
    world().DontDestroyOnLoad(&gameObject());
    audioSource = gameObject().AddComponent<engine::AudioSource>();
    // Clips the app registered stay; any it did not are synthesized now, once per run.
    RegisterSoundClips(world());
    session.audio.Initialize(audioSource.Get());
}

void GameAudioSource::OnDestroy() {
    GameSession& session = Session(*this);
    // A duplicate turned away in Awake never held the slot, so its destruction must leave the
    // survivor's registration and audio alone.
    if (session.gameAudioSource.Get() != this) return;
    session.gameAudioSource = nullptr;
    session.audio.Release();
}

}  // namespace game
