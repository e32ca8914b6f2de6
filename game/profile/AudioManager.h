#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/profile/AudioClipName.h"

namespace game {

class Profile;

// The sound-effect registry of one game session: one shared source (the surviving
// GameAudioSource's) and the clip of every effect, loaded once by resource name from the
// source's world. Effects play as one-shots, so a beep never cuts off a jingle still ringing.
class AudioManager {
public:
    explicit AudioManager(const Profile& profile) : profile_(profile) {}
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    engine::Ref<engine::AudioSource> audioSource;
    // A missing resource registers as an empty clip, which plays nothing.
    std::map<AudioClipName, std::shared_ptr<const engine::AudioClip>> audioClips;

    // Keeps `source` and registers the eight clips. Runs on an empty registry only.
    void Initialize(engine::AudioSource* source);
    // Plays the effect once over whatever plays, at the profile's sound level (0 = silent).
    void Play(AudioClipName name);
    // Empties the registry and registers the clips again with the same source.
    void ClearSound();
    // Forgets the source and the clips: the source that filled them is going.
    void Release();

private:
    const Profile& profile_;
};

}  // namespace game
