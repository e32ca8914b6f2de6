/*
 * Fills a registry of sound clips by effect name and plays them through one shared source.
 * Initialize must run before Play has anything to play, and again only after the registry was
 * emptied, which ClearSound and Release both do. The volume comes from the profile at each Play,
 * so a changed setting applies from the next effect on.
 */
#include "game/profile/AudioManager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/profile/Profile.h"

namespace game {
namespace {

// Registration order.
constexpr AudioClipName kRegistration[] = {
    AudioClipName::Turn,         AudioClipName::Confetti, AudioClipName::Fall,    AudioClipName::ConnectedPin,
    AudioClipName::VictoryPanel, AudioClipName::Switch,   AudioClipName::Victory, AudioClipName::TrafficSound,
};

}  // namespace

void AudioManager::Initialize(engine::AudioSource* source) {
    audioSource = source;
    // Clips come from the source's world, so without a source every effect is registered with an
    // empty clip.
    const engine::Resources* assets = source ? &source->world().Assets() : nullptr;
    for (AudioClipName name : kRegistration) {
        const std::string resource(ResourceNameOf(name));
        // emplace keeps an entry that already exists, so a second run without clearing replaces no
        // clip. It stops at the assert in debug builds and logs each effect otherwise.
        const bool added =
            audioClips.emplace(name, assets ? assets->Load<engine::AudioClip>(resource) : nullptr).second;
        assert(added && "AudioManager::Initialize runs on an empty registry only");
        if (!added) engine::Log::Error("sound effect \"" + resource + "\" is registered already");
    }
}

void AudioManager::Play(AudioClipName name) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const auto it = audioClips.find(name);
    if (it == audioClips.end() || !it->second) return;
    // Sound off still plays, silently, so effects keep their timing with the sound on or off.
    const float volume = static_cast<float>(std::clamp(profile_.SoundLevel(), 0, 1));
    source->PlayOneShot(it->second, volume);
}

// The clips must go first, since Initialize refuses names already present. After Release there is
// no source left, so this registers empty clips.
void AudioManager::ClearSound() {
    audioClips.clear();
    Initialize(audioSource.Get());
}

void AudioManager::Release() {
    audioClips.clear();
    audioSource = nullptr;
}

}  // namespace game
