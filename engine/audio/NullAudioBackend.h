#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps every voice's state and clock exactly as a sound card would:
// time runs at pitch × real time, a clip that is not looping stops at its end, a looping one
// wraps. Used when there is no sound card, in headless runs and in tests, and by the OpenAL
// backend for voices beyond what the card offers.
class NullAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string Name() const override { return "silent"; }
    [[nodiscard]] bool IsSilent() const override { return true; }

    [[nodiscard]] VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    [[nodiscard]] int VoiceCount() const override { return inUse_; }

    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] const VoiceParams* Params(VoiceId voice) const override;

    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetTime(VoiceId voice, float seconds) override;
    [[nodiscard]] float Time(VoiceId voice) const override;
    [[nodiscard]] VoicePlayback Playback(VoiceId voice) const override;

    void SetListener(const ListenerPose& pose) override { listener_ = pose; }
    [[nodiscard]] const ListenerPose& Listener() const override { return listener_; }

    void Advance(float seconds) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        VoicePlayback playback = VoicePlayback::Stopped;
        // Double: a loop that runs for an hour of frames must not drift.
        double time = 0.0;
        bool inUse = false;
    };
    [[nodiscard]] Voice* Find(VoiceId voice);
    [[nodiscard]] const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
    std::vector<VoiceId> free_;
    ListenerPose listener_;
    int inUse_ = 0;
};

}  // namespace engine
