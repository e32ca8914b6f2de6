#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Voices on an OpenAL device (OpenAL Soft on Linux). One AL source per voice, kept in a pool
// and reused; each clip is uploaded to one AL buffer the first time a voice plays it and
// freed once no clip object holds it any more. Voices asked for beyond what the device offers
// run on a silent clock instead, so callers never see a failure.
//
// Axes: the game is y up, x right, z forward; OpenAL is right-handed with -z forward, so z is
// mirrored on the way in (otherwise a car on the right would be heard on the left).
//
// The OpenAL context is made current when the device opens: one open device at a time.
class OpenAlBackend final : public AudioBackend {
public:
    // Opens `deviceName`, or the system default when empty. Empty pointer when OpenAL has no
    // device or refuses to make a context; `whyNot` then says which.
    [[nodiscard]] static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string& whyNot);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    [[nodiscard]] std::string Name() const override { return name_; }
    [[nodiscard]] bool IsSilent() const override { return disconnected_; }

    [[nodiscard]] VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    [[nodiscard]] int VoiceCount() const override { return inUse_ + overflow_.VoiceCount(); }

    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] const VoiceParams* Params(VoiceId voice) const override;

    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetTime(VoiceId voice, float seconds) override;
    [[nodiscard]] float Time(VoiceId voice) const override;
    [[nodiscard]] VoicePlayback Playback(VoiceId voice) const override;

    void SetListener(const ListenerPose& pose) override;
    [[nodiscard]] const ListenerPose& Listener() const override { return listener_; }

    void Advance(float seconds) override;

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        // Where a stopped voice starts on its next Play (AL reports 0 for stopped sources).
        float pendingTime = 0.0f;
        bool inUse = false;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    OpenAlBackend(void* device, void* context);
    [[nodiscard]] Voice* Find(VoiceId voice);
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    [[nodiscard]] unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    static void Apply(const Voice& voice, const VoiceParams& params, bool everything);

    void* device_;
    void* context_;
    std::string name_;
    std::vector<Voice> voices_;
    std::vector<VoiceId> free_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    NullAudioBackend overflow_;
    ListenerPose listener_;
    int inUse_ = 0;
    int floatFormat_ = 0;  // the AL enum for mono float samples, 0 without the extension
    bool canCheckConnection_ = false;
    bool disconnected_ = false;
};

}  // namespace engine
