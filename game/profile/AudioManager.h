#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/profile/AudioClipName.h"

namespace game {

// The sound-effect registry: one shared source (the surviving GameAudioSource's) and the clip
// of every effect, loaded once by resource name from the source's world. Effects play as
// one-shots, so a beep never cuts off a jingle still ringing.
class AudioManager {
public:
    AudioManager() = delete;

    static inline engine::Ref<engine::AudioSource> audioSource;
    // A missing resource registers as an empty clip, which plays nothing.
    static inline std::map<AudioClipName, std::shared_ptr<const engine::AudioClip>> audioClips;

    // Keeps `source` and registers the eight clips. Runs on an empty registry only.
    static void Initialize(engine::AudioSource* source);
    // Plays the effect once over whatever plays, at the profile's sound level (0 = silent).
    static void Play(AudioClipName name);
    // Empties the registry and registers the clips again with the same source.
    static void ClearSound();
    // Forgets the source and the clips: the run that filled them is over (its world is going).
    static void Release();
};

}  // namespace game
