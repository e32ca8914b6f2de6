/*
 * Eases the looping source's volume and pitch towards targets worked out afresh each frame from
 * speed, gear and throttle. FrameStep applies the sound setting and hands over to Sounds, which
 * first updates State and then moves Voice. State has to survive between frames because the shift
 * factor and the follow rate are eased themselves; with the sound off it stays frozen.
 */
#include "game/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kShiftSinkRate = 0.6f;
constexpr float kRunningVolumeLow = 0.35f;
constexpr float kRunningVolumeHigh = 0.85f;
constexpr float kRunningVolumeRate = 5.0f;
constexpr float kNeutralPitchRate = 5.0f;
// Neutral with the engine running tops out below the gears' highest note.
constexpr float kNeutralTopShare = 0.7f;
// The follow rate counts as recovered a little short of its full value.
constexpr float kRecoveredBelow = 4.9f;

// The clamp on t makes a long frame land on the target instead of overshooting it.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void EngineSound::FrameStep(bool soundOn, State& state, const Inputs& in, Voice& voice) {
    if (!soundOn) {
        voice.volume = 0.0f;
        return;
    }
    Sounds(state, in, voice);
}

void EngineSound::Sounds(State& state, const Inputs& in, Voice& voice) {
    const float dt = in.dt;
    const float s = in.topPitch;
    state.engineSoundFactor = in.shifting ? Lerp(state.engineSoundFactor, kShiftFactor, dt * kShiftSinkRate) : 1.0f;

    if (in.gear >= 1 && in.bandHighKmh > 0.0f) {
        const float lo = in.bandLowKmh;
        const float hi = in.bandHighKmh;
        state.velxCurrentRPM = std::clamp(in.kmh, lo, hi);
        // With a top pitch of 3.5 and a band ending at 30 km/h, 15 km/h asks for 3.5 * 15 / 30 =
        // 1.75.
        state.nextPitchAUD = state.engineSoundFactor * s * state.velxCurrentRPM / hi;
        // Below the band the follow rate drops at once; back inside it climbs gradually, so the
        // pitch glides up to the new note.
        if (in.kmh < lo) {
            state.nextPitchAUD = kLowNote;
            state.speedLerpSound = kSlowFollowRate;
        } else if (state.speedLerpSound < kRecoveredBelow) {
            state.speedLerpSound = Lerp(state.speedLerpSound, kFollowRate, dt);
        }
        state.pitchAUD = std::clamp(state.nextPitchAUD, kLowNote, std::max(kLowNote, s));
    }

    if (!in.hasClip) return;

    if (in.running) {
        const float volumeTarget = std::clamp(std::fabs(in.engineInput), kRunningVolumeLow, kRunningVolumeHigh);
        voice.volume = Lerp(voice.volume, volumeTarget, dt * kRunningVolumeRate);
        if (in.gear >= 1) {
            voice.pitch = Lerp(voice.pitch, state.pitchAUD, dt * state.speedLerpSound);
        } else {
            const float target = std::fabs(in.verticalInput) * (s * kNeutralTopShare - kLowNote) + kLowNote;
            voice.pitch = Lerp(voice.pitch, target, dt * kNeutralPitchRate);
        }
        return;
    }

    float pitchTarget = 0.0f;
    if (in.idleAllowed) {
        voice.volume = 1.0f;
        pitchTarget = kIdleNote;
    } else {
        voice.volume = Lerp(voice.volume, 0.0f, dt);
    }
    voice.pitch = Lerp(voice.pitch, pitchTarget, dt);
}

}  // namespace game
