#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// A sound emitter on a scene object. It plays its clip on one voice of the world's
// AudioDevice and PlayOneShot clips on extra voices from the device's pool, so effects
// overlap whatever is playing. Its voices follow the object every frame and go back to the
// pool when the component is destroyed.
//
// Play restarts a playing clip and resumes a paused one. Volume, pitch, loop and distances
// take effect at once, also on a clip that is playing. A disabled source is silent: disabling
// stops it, and Play on it does nothing. Without an AudioDevice in the world it keeps its
// settings and never plays.
class AudioSource : public Component {
public:
    struct Settings {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;  // 0..1
        // Playback rate: 2 is an octave up and twice as fast. Not below 0.
        float pitch = 1.0f;
        // 0 plays flat, heard the same wherever the source is; 1 plays at the object's
        // position; in between the sound sits that fraction of the way from the listener.
        float spatialBlend = 0.0f;
        float minDistance = 1.0f;    // metres of full volume
        float maxDistance = 500.0f;  // metres after which the volume stops falling
        // Plays whenever the component becomes enabled, its creation included. Off by
        // default: sources built by code are started by the code that builds them.
        bool playOnAwake = false;
    };

    AudioSource() = default;
    explicit AudioSource(Settings settings);
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    [[nodiscard]] float volume() const { return settings_.volume; }
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);
    [[nodiscard]] float spatialBlend() const { return settings_.spatialBlend; }
    void SetSpatialBlend(float blend);
    [[nodiscard]] float minDistance() const { return settings_.minDistance; }
    void SetMinDistance(float metres);
    [[nodiscard]] float maxDistance() const { return settings_.maxDistance; }
    void SetMaxDistance(float metres);
    // Kept for the game's settings; the device has Doppler off, so it changes nothing.
    [[nodiscard]] float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }
    [[nodiscard]] bool playOnAwake() const { return settings_.playOnAwake; }
    void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }

    void Play();
    // Pauses the clip and the one-shots; Play or UnPause resumes them where they were.
    void Pause();
    void UnPause();
    // Stops the clip (rewinding it) and ends every one-shot.
    void Stop();
    // Plays `clip` once at volume × volumeScale over whatever is playing; it follows this
    // source's position, pitch and volume while it lasts.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // About the clip only, not the one-shots.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const;
    // Seconds into the clip.
    [[nodiscard]] float time() const;
    void SetTime(float seconds);
    // One-shots still to finish (a paused one counts).
    [[nodiscard]] int OneShotsPlaying() const;

    // Where the voices are put this frame, from the transform and spatialBlend.
    [[nodiscard]] glm::vec3 EmitterPosition() const;
    // The voices, for looking at what the device was told.
    [[nodiscard]] VoiceId MainVoice() const { return main_; }
    [[nodiscard]] std::vector<VoiceId> OneShotVoices() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    [[nodiscard]] AudioDevice* Device();
    [[nodiscard]] VoiceId EnsureMainVoice();
    [[nodiscard]] VoiceParams ParamsFor(float volumeScale, bool loop) const;
    void PushParams();
    void ReapOneShots();
    void ReleaseVoices();
    // Called by the device: after LateUpdate each frame, and when it closes.
    void SyncVoices();
    void DetachFromDevice();

    Settings settings_;
    float dopplerLevel_ = 0.0f;
    AudioDevice* device_ = nullptr;
    VoiceId main_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
