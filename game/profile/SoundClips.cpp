/*
 * Fills the world's assets with one synthesized clip per sound effect. A single index picks both
 * the resource name and the maker function, so kMakers and kAudioClipResourceNames must keep the
 * same order. Makers run only for names that have no clip yet.
 */
#include "game/profile/SoundClips.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "game/profile/AudioClipName.h"

namespace game {
namespace {

using engine::ClipSynth;
using Make = std::shared_ptr<engine::AudioClip> (*)();

constexpr ClipSynth::Note kConfetti[] = {{2093.0f, 0.05f}, {2637.0f, 0.05f}, {3136.0f, 0.05f}, {4186.0f, 0.12f}};
constexpr ClipSynth::Note kFalling[] = {{880.0f, 0.09f}, {740.0f, 0.09f}, {622.0f, 0.09f}, {523.0f, 0.22f}};
constexpr ClipSynth::Note kVictoryPanel[] = {{784.0f, 0.08f}, {1047.0f, 0.08f}, {1319.0f, 0.08f}, {1568.0f, 0.3f}};

// By AudioClipName value.
constexpr Make kMakers[kAudioClipNameCount] = {
    [] { return ClipSynth::Pop(); },
    [] { return ClipSynth::Jingle(kConfetti); },
    [] { return ClipSynth::Jingle(kFalling); },
    [] { return ClipSynth::Beep(1800.0f, 0.035f, 0.002f, 0.02f); },
    [] { return ClipSynth::VictoryJingle(); },
    [] { return ClipSynth::GearClunk(); },
    [] { return ClipSynth::Jingle(kVictoryPanel); },
    // One light of the start sequence: short enough to end well before the next light.
    [] { return ClipSynth::Beep(880.0f, 0.28f); },
};

}  // namespace

// Adding a sound needs a new entry in kMakers too: the array is sized by the count, so a missing
// maker would be a null pointer, called here.
void RegisterSoundClips(engine::World& world) {
    engine::Resources& assets = world.Assets();
    for (int i = 0; i < kAudioClipNameCount; ++i) {
        const std::string name(kAudioClipResourceNames[static_cast<size_t>(i)]);
        // Load comes first so that an existing clip wins and its maker is never run.
        if (!assets.Load<engine::AudioClip>(name)) assets.Add<engine::AudioClip>(name, kMakers[i]());
    }
}

}  // namespace game
