/*
 * Keeps voices as clocks without producing sound, so playback state and time can be followed with
 * no sound card. Calls that take a voice id go through Find, which makes an unknown or freed id a
 * harmless no-op. Time moves only in Advance, which wraps looping voices and stops the others at
 * their end.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    // Ids are the slot index plus one, which leaves 0 free for kNoVoice: the first voice is id 1
    // in slot 0.
    if (voice == kNoVoice || voice > voices_.size()) return nullptr;
    Voice& v = voices_[voice - 1];
    return v.inUse ? &v : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

VoiceId NullAudioBackend::CreateVoice() {
    VoiceId id;
    if (!free_.empty()) {
        // The id freed last is reused first, so a caller must forget an id once it has destroyed
        // the voice.
        id = free_.back();
        free_.pop_back();
    } else {
        voices_.emplace_back();
        id = static_cast<VoiceId>(voices_.size());
    }
    voices_[id - 1] = Voice{};
    voices_[id - 1].inUse = true;
    ++inUse_;
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    // A second destroy ends here; otherwise the id would enter free_ twice and later be given to
    // two voices.
    if (!v) return;
    *v = Voice{};
    free_.push_back(voice);
    --inUse_;
}

void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        v->playback = VoicePlayback::Stopped;
        v->time = 0.0;
    }
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) v->params = params;
}

const VoiceParams* NullAudioBackend::Params(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->params : nullptr;
}

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->clip || v->clip->Empty()) return;
    // Only a playing voice rewinds; a paused or stopped one goes on from its stored time.
    if (v->playback == VoicePlayback::Playing) v->time = 0.0;
    v->playback = VoicePlayback::Playing;
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->playback == VoicePlayback::Playing) v->playback = VoicePlayback::Paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->playback = VoicePlayback::Stopped;
        v->time = 0.0;
    }
}

void NullAudioBackend::SetTime(VoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip || v->clip->Empty()) return;
    // A seek past the end lands on the last sample, which still plays.
    const double last = static_cast<double>(v->clip->SampleCount() - 1) / v->clip->SampleRate();
    // For 44100 samples at 44100 Hz, a seek to 5 s gives 44099 / 44100 s, just short of the length
    // at which Advance would end it.
    v->time = std::clamp(static_cast<double>(seconds), 0.0, last);
}

float NullAudioBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->time) : 0.0f;
}

VoicePlayback NullAudioBackend::Playback(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->playback : VoicePlayback::Stopped;
}

void NullAudioBackend::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (Voice& v : voices_) {
        if (!v.inUse || v.playback != VoicePlayback::Playing) continue;
        // The clip needs no null check: Play refuses a missing or empty one, and SetClip stops the
        // voice.
        const double length = v.clip->LengthSeconds();
        v.time += static_cast<double>(seconds) * std::max(0.0f, v.params.pitch);
        if (v.time < length) continue;
        if (v.params.loop) {
            // One step may span several laps, hence fmod. In a 1 s loop at 0.9 s, 0.25 s at pitch
            // 2 gives 1.4, which wraps to 0.4.
            v.time = std::fmod(v.time, length);
        } else {
            // This is the state AudioSource::ReapOneShots waits for before it frees a one-shot's
            // voice.
            v.playback = VoicePlayback::Stopped;
            v.time = 0.0;
        }
    }
}

}  // namespace engine
