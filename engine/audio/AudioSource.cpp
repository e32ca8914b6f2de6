/*
 * Turns a component's settings and play requests into calls on backend voices. The device is
 * looked up through Device(), which also registers the source; after that one main voice, created
 * when first needed, carries the clip, and each one-shot gets a voice of its own. Parameter
 * setters store the new value and send the full set to the live voices through PushParams, and
 * SyncVoices sends it again so that movement is followed. Voices exist only while device_ is set,
 * so they must be released before it is cleared.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Gives settings that arrive as a whole the same ranges as the setters. The two distances are not
// ordered against each other here; ParamsFor does that.
AudioSource::Settings Checked(AudioSource::Settings s) {
    s.volume = std::clamp(s.volume, 0.0f, 1.0f);
    s.pitch = std::max(0.0f, s.pitch);
    s.spatialBlend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    s.minDistance = std::max(0.0f, s.minDistance);
    s.maxDistance = std::max(0.0f, s.maxDistance);
    return s;
}
}  // namespace

AudioSource::AudioSource(Settings settings) : settings_(Checked(std::move(settings))) {}

// After OnDestroy or DetachFromDevice device_ is null and this does nothing; otherwise it gives
// back the voices and the registration.
AudioSource::~AudioSource() { ReleaseVoices(); }

AudioDevice* AudioSource::Device() {
    // A failed lookup is not remembered, so a device that appears in the world later is found by
    // the next call. While device_ is set the branch is skipped, which keeps the source from
    // registering twice.
    if (!device_) {
        device_ = world().GetSubsystem<AudioDevice>();
        if (device_) device_->Register(*this);
    }
    return device_;
}

void AudioSource::DetachFromDevice() {
    ReleaseVoices();
    device_ = nullptr;
}

void AudioSource::ReleaseVoices() {
    if (!device_) return;
    AudioBackend& backend = device_->Backend();
    for (const OneShot& shot : oneShots_) backend.DestroyVoice(shot.voice);
    oneShots_.clear();
    if (main_ != kNoVoice) backend.DestroyVoice(main_);
    // A backend may hand a freed id to another voice, so the old one must not be kept.
    main_ = kNoVoice;
    device_->Unregister(*this);
}

// ---- lifecycle ----------------------------------------------------------------------------

void AudioSource::Awake() { (void)Device(); }

void AudioSource::OnEnable() {
    if (settings_.playOnAwake && settings_.clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    ReleaseVoices();
    device_ = nullptr;
}

// ---- settings -----------------------------------------------------------------------------

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    settings_.clip = std::move(clip);
    // With no voice yet there is nothing to tell: EnsureMainVoice passes on the stored clip when
    // it creates one.
    if (device_ && main_ != kNoVoice) device_->Backend().SetClip(main_, settings_.clip);
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    PushParams();
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    settings_.pitch = std::max(0.0f, pitch);
    PushParams();
}

void AudioSource::SetSpatialBlend(float blend) {
    settings_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetMinDistance(float metres) {
    settings_.minDistance = std::max(0.0f, metres);
    PushParams();
}

void AudioSource::SetMaxDistance(float metres) {
    settings_.maxDistance = std::max(0.0f, metres);
    PushParams();
}

glm::vec3 AudioSource::EmitterPosition() const {
    const glm::vec3 listener = device_ ? device_->Listener().position : glm::vec3(0.0f);
    // Blends from the listener towards the object: with the listener at x = 10, the object at x =
    // 30 and a blend of 0.25, the sound sits at 10 + 0.25 * 20 = 15. At 0 it moves along with the
    // listener.
    return listener + settings_.spatialBlend * (transform().Position() - listener);
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool loop) const {
    VoiceParams p;
    p.gain = settings_.volume * volumeScale;
    p.pitch = settings_.pitch;
    p.loop = loop;
    p.position = EmitterPosition();
    p.minDistance = settings_.minDistance;
    // The setters may run in either order, so the pair is put right here: a minimum of 10 and a
    // maximum of 5 go out as 10 and 10, while settings_ keeps the 5.
    p.maxDistance = std::max(settings_.minDistance, settings_.maxDistance);
    return p;
}

void AudioSource::PushParams() {
    if (!device_) return;
    AudioBackend& backend = device_->Backend();
    if (main_ != kNoVoice) backend.SetParams(main_, ParamsFor(1.0f, settings_.loop));
    // One-shots ignore the loop setting; a looping one would not reach Stopped by itself and so
    // would not be reaped.
    for (const OneShot& shot : oneShots_) backend.SetParams(shot.voice, ParamsFor(shot.volumeScale, false));
}

// ---- playback -----------------------------------------------------------------------------

VoiceId AudioSource::EnsureMainVoice() {
    // Needs device_ to be set; Play and SetTime check Device() before they call this.
    if (main_ == kNoVoice) {
        AudioBackend& backend = device_->Backend();
        main_ = backend.CreateVoice();
        backend.SetClip(main_, settings_.clip);
    }
    return main_;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !settings_.clip || !Device()) return;
    AudioBackend& backend = device_->Backend();
    const VoiceId voice = EnsureMainVoice();
    // Must be read before backend.Play, which turns Paused into Playing and would hide that the
    // one-shots need resuming too.
    const bool resuming = backend.Playback(voice) == VoicePlayback::Paused;
    PushParams();
    backend.Play(voice);
    if (resuming) {
        for (const OneShot& shot : oneShots_) {
            if (backend.Playback(shot.voice) == VoicePlayback::Paused) backend.Play(shot.voice);
        }
    }
}

void AudioSource::Pause() {
    if (!device_) return;
    AudioBackend& backend = device_->Backend();
    if (main_ != kNoVoice) backend.Pause(main_);
    for (const OneShot& shot : oneShots_) backend.Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (!device_) return;
    AudioBackend& backend = device_->Backend();
    // The check matters because Play would start a stopped clip and rewind a playing one.
    if (main_ != kNoVoice && backend.Playback(main_) == VoicePlayback::Paused) backend.Play(main_);
    for (const OneShot& shot : oneShots_) {
        if (backend.Playback(shot.voice) == VoicePlayback::Paused) backend.Play(shot.voice);
    }
}

void AudioSource::Stop() {
    if (!device_) return;
    AudioBackend& backend = device_->Backend();
    if (main_ != kNoVoice) backend.Stop(main_);
    // The main voice is kept for the next Play, but a one-shot has no way to be started again, so
    // its voice goes back at once.
    for (const OneShot& shot : oneShots_) backend.DestroyVoice(shot.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip || clip->Empty() || !Device()) return;
    // Frees finished voices before taking a new one, so several one-shots within a frame can reuse
    // them.
    ReapOneShots();
    AudioBackend& backend = device_->Backend();
    // The scale has no upper limit: 3 at a volume of 0.5 gives a gain of 1.5.
    const OneShot shot{backend.CreateVoice(), std::max(0.0f, volumeScale)};
    backend.SetClip(shot.voice, std::move(clip));
    backend.SetParams(shot.voice, ParamsFor(shot.volumeScale, false));
    backend.Play(shot.voice);
    oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
    return device_ && main_ != kNoVoice && device_->Backend().Playback(main_) == VoicePlayback::Playing;
}

bool AudioSource::isPaused() const {
    return device_ && main_ != kNoVoice && device_->Backend().Playback(main_) == VoicePlayback::Paused;
}

float AudioSource::time() const { return device_ && main_ != kNoVoice ? device_->Backend().Time(main_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!settings_.clip || !Device()) return;
    // Creates the voice if needed, so a seek can come before the first Play. NullAudioBackend
    // keeps the time of a stopped voice, and Play then starts from there.
    device_->Backend().SetTime(EnsureMainVoice(), seconds);
}

int AudioSource::OneShotsPlaying() const {
    if (!device_) return 0;
    const AudioBackend& backend = device_->Backend();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
        // Finished one-shots stay in the list until the next reap, so the list's size would count
        // too many.
        return backend.Playback(shot.voice) != VoicePlayback::Stopped;
    }));
}

std::vector<VoiceId> AudioSource::OneShotVoices() const {
    std::vector<VoiceId> voices;
    for (const OneShot& shot : oneShots_) voices.push_back(shot.voice);
    return voices;
}

void AudioSource::ReapOneShots() {
    AudioBackend& backend = device_->Backend();
    // The predicate also destroys the voice; std::erase_if calls it once per element, so no voice
    // is destroyed twice.
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (backend.Playback(shot.voice) != VoicePlayback::Stopped) return false;
        backend.DestroyVoice(shot.voice);
        return true;
    });
}

void AudioSource::SyncVoices() {
    ReapOneShots();
    PushParams();
}

}  // namespace engine
