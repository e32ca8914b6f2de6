/*
 * Plays voices on OpenAL sources, and hands those it has no source for to a silent software clock.
 * Open acquires the device and makes the context current, which the later AL calls rely on; the
 * constructor then sets up the distance model and listener. A voice is created, given a clip whose
 * samples are uploaded to a buffer shared by clip, and then played, paused or sought. Playback
 * state is read back from AL instead of being tracked here. Methods that take a voice id test the
 * overflow bit first and forward such voices with the bit removed.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Contents
//   helpers      axis conversion, ALSA's stderr chatter while probing
//   Open         device, context, distance model, formats
//   voices       the source pool, overflow onto the silent clock
//   clips        buffer upload and release
//   playback     play / pause / stop / seek and the state read back from AL

namespace engine {

namespace {

// Sources beyond this run on the silent clock: OpenAL Soft mixes 256 by default, and the
// game needs a few dozen at most.
constexpr std::size_t kMaxSources = 128;
// Ids of voices that live on the silent clock carry this bit.
constexpr VoiceId kOverflowBit = 0x8000'0000u;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// World z points forward while AL looks down negative z, so z changes sign: (1, 2, 3) becomes (1,
// 2, -3). Directions and positions convert alike. The caller must supply room for three floats.
void ToAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// With no sound card ALSA writes a dozen configuration errors on stderr while OpenAL probes
// it; the one line AudioDevice logs says all of it. Silenced only while opening, and not when
// someone asked OpenAL for its own diagnostics.
class QuietAlsa {
public:
    // When the library or its symbol cannot be found, setHandler_ stays null and ALSA is left as
    // it was.
    explicit QuietAlsa(bool enabled) {
#ifdef __EMSCRIPTEN__
        // The browser's OpenAL plays through Web Audio; there is no ALSA to quieten.
        enabled = false;
#endif
        if (!enabled) return;
        // A library already loaded under this name is shared across the process, so a handler
        // installed through this handle also applies to OpenAL's own use of ALSA.
        library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library_) return;
        setHandler_ = reinterpret_cast<SetHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&Silent);
    }
    ~QuietAlsa() {
        // This has to run before dlclose, because setHandler_ points into the library.
        if (setHandler_) setHandler_(nullptr);  // ALSA's own default handler again
        if (library_) ::dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}
    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

// If the query fails, AL leaves the variable untouched and the source reads as stopped.
ALenum StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

// Returns null with the reason in whyNot on failure; on success whyNot is not written. Whatever
// was opened before a failing step is released again before returning.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, std::string& whyNot) {
    // OpenAL Soft's own error lines would repeat what we log; a user can still turn them on.
    const bool diagnostics = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
    if (!diagnostics) ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    ALCdevice* device = nullptr;
    {
        QuietAlsa quiet(/*enabled=*/!diagnostics);
        device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    if (!device) {
        whyNot = deviceName.empty() ? "OpenAL found no output device"
                                    : "OpenAL has no output device named \"" + deviceName + "\"";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Creation and activation can fail separately, so the context may be null here. One that
    // exists must be destroyed before its device is closed.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        whyNot = "OpenAL opened the device but could not make a context on it";
        return nullptr;
    }
    // From here the backend owns both handles, and its destructor releases them.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(void* device, void* context) : device_(device), context_(context) {
    ALCdevice* d = AsDevice(device_);
    // With this extension the label names the actual output; without it AL offers just a general
    // device name.
    const bool enumerateAll = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* label = alcGetString(d, enumerateAll ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    name_ = std::string("OpenAL: ") + (label ? label : "device");
    canCheckConnection_ = alcIsExtensionPresent(d, "ALC_EXT_disconnect") == ALC_TRUE;

    // Unity-style logarithmic roll-off is exactly AL's inverse distance with roll-off 1.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Engine sounds are pitched by code; a Doppler shift on top would fight that pitch.
    alDopplerFactor(0.0f);
    // Without the extension this assignment is skipped, and BufferFor takes a format of 0 to mean
    // that float clips must be converted to 16 bits.
    if (alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE) floatFormat_ = AL_FORMAT_MONO_FLOAT32;
    // Sends the initial pose to AL, so that AL and listener_ agree before the first update.
    SetListener(listener_);
    // AL holds an error until it is read. Reading it here keeps a setup failure from being blamed
    // on a later call.
    alGetError();
}

OpenAlBackend::~OpenAlBackend() {
    alcMakeContextCurrent(AsContext(context_));
    // Freed voices are in this list too, since their sources are kept for reuse. Sources go before
    // buffers because AL refuses to delete a buffer that is still attached to one.
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

// ---- voices -------------------------------------------------------------------------------

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
    // An id is the index in voices_ plus one, leaving 0 for kNoVoice: id 3 is voices_[2]. A
    // destroyed voice's id finds nothing until CreateVoice hands it out again.
    if (voice == kNoVoice || (voice & kOverflowBit) || voice > voices_.size()) return nullptr;
    Voice& v = voices_[voice - 1];
    return v.inUse ? &v : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
    return const_cast<OpenAlBackend*>(this)->Find(voice);
}

VoiceId OpenAlBackend::CreateVoice() {
    VoiceId id = kNoVoice;
    // Reusing a freed source comes first, then making a new one up to kMaxSources. If neither
    // yields an id, the voice goes to the silent clock.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else if (voices_.size() < kMaxSources) {
        // Clears any older error, so the check below judges alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
            voices_.push_back(Voice{source, nullptr, {}, 0.0f, false});
            id = static_cast<VoiceId>(voices_.size());
        }
    }
    // Silent voice 5 becomes 0x80000005. Ids of real sources stop at kMaxSources, so the two
    // ranges cannot meet.
    if (id == kNoVoice) return overflow_.CreateVoice() | kOverflowBit;
    Voice& v = voices_[id - 1];
    v.inUse = true;
    v.params = VoiceParams{};
    v.pendingTime = 0.0f;
    // A reused source still carries its previous voice's settings in AL. The new values are
    // compared with themselves here, so without the flag nothing would be sent.
    Apply(v, v.params, /*everything=*/true);
    ++inUse_;
    return id;
}

// The source is kept for the next CreateVoice. Destroying the same id twice is harmless to the
// pool: the second call finds no voice in use, so the id is not added to free_ again.
void OpenAlBackend::DestroyVoice(VoiceId voice) {
    if (voice & kOverflowBit) return overflow_.DestroyVoice(voice & ~kOverflowBit);
    Voice* v = Find(voice);
    if (!v) return;
    alSourceStop(v->source);
    // Detaching lets AL delete the buffer later, once its clip has no owner left.
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip.reset();
    v->inUse = false;
    free_.push_back(voice);
    --inUse_;
}

// Sends AL the values that differ from voice.params, or the full set when asked. It does not store
// them, so the caller must update voice.params afterwards, not before, or the changes go
// unnoticed. Negative gain and pitch are raised to 0 because AL rejects them.
void OpenAlBackend::Apply(const Voice& voice, const VoiceParams& p, bool everything) {
    const VoiceParams& old = voice.params;
    const ALuint s = voice.source;
    if (everything || p.gain != old.gain) alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
    if (everything || p.pitch != old.pitch) alSourcef(s, AL_PITCH, std::max(0.0f, p.pitch));
    if (everything || p.loop != old.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (everything || p.position != old.position) {
        ALfloat position[3];
        ToAl(p.position, position);
        alSourcefv(s, AL_POSITION, position);
    }
    if (everything || p.minDistance != old.minDistance || p.maxDistance != old.maxDistance) {
        const float minDistance = std::max(0.0f, p.minDistance);
        alSourcef(s, AL_REFERENCE_DISTANCE, minDistance);
        // The maximum is never below the minimum: with minDistance 10 and maxDistance 5 both
        // become 10, and the sound keeps full gain at any distance.
        alSourcef(s, AL_MAX_DISTANCE, std::max(minDistance, p.maxDistance));
    }
}

void OpenAlBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (voice & kOverflowBit) return overflow_.SetParams(voice & ~kOverflowBit, params);
    Voice* v = Find(voice);
    if (!v || v->params == params) return;
    Apply(*v, params, /*everything=*/false);
    // The values are stored as given, before clamping: a gain of -0.5 plays as 0 but Params still
    // reports -0.5.
    v->params = params;
}

const VoiceParams* OpenAlBackend::Params(VoiceId voice) const {
    if (voice & kOverflowBit) return overflow_.Params(voice & ~kOverflowBit);
    const Voice* v = Find(voice);
    return v ? &v->params : nullptr;
}

// ---- clips --------------------------------------------------------------------------------

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is the clip's address, which a new clip may take over once the old one is gone. The
    // expiry test stops the new clip from getting the old one's samples, and the release below
    // removes the stale entry.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.name;
    ReleaseUnusedBuffers();

    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    // AL never hands out 0 as a buffer name, so it can stand for failure.
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto rate = static_cast<ALsizei>(clip->SampleRate());
    if (clip->IsFloat() && floatFormat_ != 0) {
        const auto samples = clip->FloatSamples();
        alBufferData(name, floatFormat_, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
    } else if (clip->IsFloat()) {
        std::vector<std::int16_t> pcm(clip->SampleCount());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // Scales -1..1 to -32767..32767, so 0.5 becomes 16384. Without the clamp, 1.2 would
            // give 39320, which does not fit in 16 bits.
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip->Sample(i), -1.0f, 1.0f) * 32767.0f));
        }
        // AL copies the samples during the call, so pcm may go out of scope right after.
        alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
    } else {
        const auto samples = clip->Int16Samples();
        alBufferData(name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    // The entry can expire, so it does not keep the clip alive; the voices using the clip do that.
    buffers_[clip.get()] = Buffer{clip, name};
    return name;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    // A voice holds its clip, so a clip nobody holds is attached to no source and AL lets its
    // buffer go.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (voice & kOverflowBit) return overflow_.SetClip(voice & ~kOverflowBit, std::move(clip));
    Voice* v = Find(voice);
    if (!v) return;
    // AL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->pendingTime = 0.0f;
    // Dropping the old clip before BufferFor runs lets that call free its buffer, if this voice
    // was the last owner.
    v->clip.reset();
    // On this and the next early return the voice is left without a clip, and Play and SetTime
    // then do nothing.
    if (!clip || clip->Empty()) return;
    const unsigned buffer = BufferFor(clip);
    if (buffer == 0) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->clip = std::move(clip);
}

// ---- playback -----------------------------------------------------------------------------

void OpenAlBackend::Play(VoiceId voice) {
    if (voice & kOverflowBit) return overflow_.Play(voice & ~kOverflowBit);
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // This must be read before alSourcePlay, which changes it. A paused source resumes where it
    // was, and a playing one starts over.
    const ALenum state = StateOf(v->source);
    const bool fromStop = state != AL_PAUSED && state != AL_PLAYING;
    alSourcePlay(v->source);
    // Applies a seek made while stopped: after SetTime(1.5), Play starts the source and moves it
    // to 1.5 seconds. The stored time is then cleared, so Time reports 0 once the clip has run
    // out.
    if (fromStop && v->pendingTime > 0.0f) alSourcef(v->source, AL_SEC_OFFSET, v->pendingTime);
    v->pendingTime = 0.0f;
}

void OpenAlBackend::Pause(VoiceId voice) {
    if (voice & kOverflowBit) return overflow_.Pause(voice & ~kOverflowBit);
    if (Voice* v = Find(voice); v && StateOf(v->source) == AL_PLAYING) alSourcePause(v->source);
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (voice & kOverflowBit) return overflow_.Stop(voice & ~kOverflowBit);
    if (Voice* v = Find(voice)) {
        alSourceStop(v->source);
        // Forgets a waiting seek too, so the next Play begins at the start.
        v->pendingTime = 0.0f;
    }
}

void OpenAlBackend::SetTime(VoiceId voice, float seconds) {
    if (voice & kOverflowBit) return overflow_.SetTime(voice & ~kOverflowBit, seconds);
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // A seek past the end lands on the last sample, which still plays.
    const float last = static_cast<float>(v->clip->SampleCount() - 1) / static_cast<float>(v->clip->SampleRate());
    // For 44100 samples at 44100 Hz the limit is 44099 / 44100, about 0.99998 seconds. SetClip
    // never stores an empty clip, so the subtraction above cannot wrap below zero.
    const float t = std::clamp(seconds, 0.0f, last);
    const ALenum state = StateOf(v->source);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcef(v->source, AL_SEC_OFFSET, t);
    } else {
        // A stopped source has no position to move, so the time waits for Play, and Time reports
        // it meanwhile.
        v->pendingTime = t;
    }
}

float OpenAlBackend::Time(VoiceId voice) const {
    if (voice & kOverflowBit) return overflow_.Time(voice & ~kOverflowBit);
    const Voice* v = Find(voice);
    if (!v) return 0.0f;
    const ALenum state = StateOf(v->source);
    if (state != AL_PLAYING && state != AL_PAUSED) return v->pendingTime;
    ALfloat offset = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

VoicePlayback OpenAlBackend::Playback(VoiceId voice) const {
    if (voice & kOverflowBit) return overflow_.Playback(voice & ~kOverflowBit);
    const Voice* v = Find(voice);
    if (!v) return VoicePlayback::Stopped;
    switch (StateOf(v->source)) {
        case AL_PLAYING: return VoicePlayback::Playing;
        case AL_PAUSED: return VoicePlayback::Paused;
        // Covers sources that have never played, which AL reports as initial, not stopped.
        default: return VoicePlayback::Stopped;
    }
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
    listener_ = pose;
    ALfloat position[3];
    ToAl(pose.position, position);
    // AL takes the orientation as six floats, the forward vector followed by the up vector.
    ALfloat orientation[6];
    ToAl(pose.forward, orientation);
    ToAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, pose.gain));
}

void OpenAlBackend::Advance(float seconds) {
    // AL sources run on the device's own clock; the silent voices move only when told to.
    overflow_.Advance(seconds);
    if (canCheckConnection_ && !disconnected_) {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(AsDevice(device_), ALC_CONNECTED, 1, &connected);
        // Once set, this stays set and the device is not asked again. A failed query leaves
        // connected true, so it does not count as a lost device.
        disconnected_ = connected == ALC_FALSE;
    }
}

}  // namespace engine
