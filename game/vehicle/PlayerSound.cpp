// The player car's engine sound: one looping 3D source on the car, moved every frame by
// EngineSound's rules.

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/session/GameSession.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {

constexpr const char* kEngineSourceName = "Sound of engine";
// Metres of full volume around the car; beyond, the platform's falloff.
constexpr float kEngineMinDistance = 10.0f;

}  // namespace

// Hangs a new object under the car and gives it the source, so the sound travels with the car
// without being moved by hand.
engine::AudioSource* Player::GenerateSoundSource(const std::string& name, float minDistance, float volume,
                                                 std::shared_ptr<engine::AudioClip> clip, bool loop, bool playNow,
                                                 bool playAwake) {
    engine::GameObject* holder = world().CreateObject(name, &transform());
    holder->transform().SetPosition(transform().Position());
    engine::AudioSource::Settings settings;
    settings.clip = std::move(clip);
    settings.loop = loop;
    settings.volume = volume;
    // Fully positional: loudness follows the distance to the listener.
    settings.spatialBlend = 1.0f;
    settings.minDistance = minDistance;
    settings.playOnAwake = playAwake;
    auto* source = holder->AddComponent<engine::AudioSource>(settings);
    // No Doppler, so the car's speed does not bend the pitch that Sounds sets.
    source->SetDopplerLevel(0.0f);
    // playOnAwake may already have started the source; then it is left alone.
    if (playNow && !source->isPlaying()) source->Play();
    return source;
}

void Player::CreateEngineSound() {
    // Starts looping at volume 0, and stays silent until Sounds writes a volume.
    engineSoundAUD =
        GenerateSoundSource(kEngineSourceName, kEngineMinDistance, 0.0f, _sounds.engineSound, true, true, true);
}

// RedlineBounce calls this with its needle steps: 20 frames of -0.0015 and 9 of +0.003 lower the
// pitch by 0.003 over a full bounce. The pitch stops at 0 and never turns negative.
void Player::NudgeEngineSoundPitch(float delta) {
    if (engine::AudioSource* source = engineSoundAUD.Get()) source->SetPitch(std::max(0.0f, source->pitch() + delta));
}

void Player::EngineSoundStep() { Sounds(); }

// Gathers the car's fields into plain structs, lets EngineSound::FrameStep work on them, then
// writes the results back to the car and the source.
void Player::Sounds() {
    EngineSound::State state{engineSoundFactor, velxCurrentRPM, nextPitchAUD, pitchAUD, speedLerpSound};
    EngineSound::Inputs in;
    in.gear = currentGear;
    in.kmh = KMh;
    // Gears count from 1 and the tables from 0, so gear 2 reads slot 1. Neutral, or a gear beyond
    // the table, leaves the band at its defaults. Only maxVelocityGears is measured, so
    // minVelocityGears must be at least as long.
    if (currentGear >= 1 && currentGear <= static_cast<int>(_vehicleTorque.maxVelocityGears.size())) {
        const float sog = _vehicleTorque.speedOfGear;
        in.bandLowKmh = _vehicleTorque.minVelocityGears[currentGear - 1] * sog;
        in.bandHighKmh = _vehicleTorque.maxVelocityGears[currentGear - 1] * sog;
    }
    in.topPitch = _sounds.speedOfEngineSound;
    in.shifting = changinGearsAuto;
    in.running = theEngineIsRunning;
    in.idleAllowed = enableEngineSound;
    in.engineInput = engineInput;
    in.verticalInput = verticalInput;
    in.dt = engine::Time::deltaTime();
    engine::AudioSource* source = engineSoundAUD.Get();
    in.hasClip = source != nullptr && _sounds.engineSound != nullptr;

    EngineSound::Voice voice;
    // Starting from what the source plays now carries RedlineBounce's nudges into this step.
    if (source) voice = {source->volume(), source->pitch()};
    EngineSound::FrameStep(Session(*this).profile.SoundLevel() == 1, state, in, voice);
    // Copied back even when there is no source, so the smoothing carries on from frame to frame
    // and does not start afresh.
    engineSoundFactor = state.engineSoundFactor;
    velxCurrentRPM = state.velxCurrentRPM;
    nextPitchAUD = state.nextPitchAUD;
    pitchAUD = state.pitchAUD;
    speedLerpSound = state.speedLerpSound;
    if (!source) return;
    source->SetVolume(voice.volume);
    source->SetPitch(voice.pitch);
}

}  // namespace game
