#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sound clips made by code, since the game ships no sound files. Every clip is mono float at
// kSampleRate and the same on every run: the noise in them comes from fixed seeds. Clips
// that play once start and end at silence, so they never click on or off. A clip knows its
// length at once and renders its samples when it is first played (AudioClip's recipe form).
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    struct Note {
        float hz;
        float seconds;  // until the next note starts; the last one rings a little longer
    };

    // A loop for the car's engine, pitched up and down by its source. The fundamental is the
    // firing rate; the loop holds a whole, even number of its cycles (the rate is rounded to
    // fit), so its last sample runs into its first without a click. Eight harmonics, a
    // half-order rumble and a little exhaust noise pulsed by each firing.
    [[nodiscard]] static std::shared_ptr<AudioClip> EngineLoop(float fundamentalHz = 60.0f, float seconds = 1.0f);
    // A bright tone with a linear attack and release: the start-light beeps.
    [[nodiscard]] static std::shared_ptr<AudioClip> Beep(float hz, float seconds, float attackSeconds = 0.005f,
                                                         float releaseSeconds = 0.03f);
    // Bell-like notes one after another, each ringing into the next.
    [[nodiscard]] static std::shared_ptr<AudioClip> Jingle(std::span<const Note> notes);
    // A rising major arpeggio, for a win.
    [[nodiscard]] static std::shared_ptr<AudioClip> VictoryJingle();
    // Two quick high notes, for coins.
    [[nodiscard]] static std::shared_ptr<AudioClip> CoinJingle();
    // A short falling blip, for taps and clicks.
    [[nodiscard]] static std::shared_ptr<AudioClip> Pop();
    // Band-passed noise swept upwards, for the nitro.
    [[nodiscard]] static std::shared_ptr<AudioClip> Whoosh(float seconds = 0.9f);
    // A noise burst darkening as it decays over a low thump.
    [[nodiscard]] static std::shared_ptr<AudioClip> Explosion(float seconds = 1.6f);
    // A low thud with two metallic clicks: the lever, then the gear engaging.
    [[nodiscard]] static std::shared_ptr<AudioClip> GearClunk();

    // Length of a Jingle of `notes`: the notes plus the ring of the last one.
    [[nodiscard]] static float JingleSeconds(std::span<const Note> notes);
};

}  // namespace engine
