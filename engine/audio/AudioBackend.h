#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Where voices actually play. AudioDevice picks one: OpenAL when a sound card opens, the
// silent backend otherwise. Both answer the same questions (is it playing, how far in), so
// game code cannot tell them apart except by ear.
//
// Ids handed out by CreateVoice stay valid until DestroyVoice; calls with an unknown id are
// ignored and queries on one answer "stopped".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    // True when nothing reaches a speaker (no device, or the device was lost).
    [[nodiscard]] virtual bool IsSilent() const = 0;

    [[nodiscard]] virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Voices currently handed out; the pool behind them may be larger.
    [[nodiscard]] virtual int VoiceCount() const = 0;

    // Stops the voice and rewinds it; an empty clip makes Play a no-op.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    [[nodiscard]] virtual const VoiceParams* Params(VoiceId voice) const = 0;

    // Play restarts a playing voice from the beginning and resumes a paused one.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    // Stops and rewinds to the start.
    virtual void Stop(VoiceId voice) = 0;
    // Seconds into the clip; on a stopped voice it is where the next Play starts.
    virtual void SetTime(VoiceId voice, float seconds) = 0;
    [[nodiscard]] virtual float Time(VoiceId voice) const = 0;
    [[nodiscard]] virtual VoicePlayback Playback(VoiceId voice) const = 0;

    virtual void SetListener(const ListenerPose& pose) = 0;
    [[nodiscard]] virtual const ListenerPose& Listener() const = 0;

    // Moves the clocks of voices that no hardware plays by `seconds` of real time.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
