#include "game/profile/GameAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/profile/AudioManager.h"
#include "game/profile/SoundClips.h"

namespace game {

void GameAudioSource::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
    audioSource = gameObject().AddComponent<engine::AudioSource>();
    // Clips the app registered stay; any it did not are synthesized now, once per run.
    RegisterSoundClips(world());
    AudioManager::Initialize(audioSource.Get());
}

void GameAudioSource::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AudioManager::Release();
}

}  // namespace game
