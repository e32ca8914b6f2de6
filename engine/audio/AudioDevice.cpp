/*
 * Owns one backend for the device's whole life and a list of plain pointers to registered sources.
 * The constructors settle the backend first, so the other methods use it unchecked. Master volume
 * and listener placement share the backend's single pose, so each writer reads it, changes its own
 * fields and writes it back. Sources are not owned and must unregister before they are destroyed,
 * as AfterLateUpdate calls into each one.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice::AudioDevice() : AudioDevice(Settings{}) {}

AudioDevice::AudioDevice(const Settings& settings) {
    if (settings.output == Output::Default) {
        std::string whyNot;
        backend_ = OpenAlBackend::Open(settings.deviceName, whyNot);
        if (!backend_) Log::Warning("audio: " + whyNot + "; the game runs without sound");
    }
    // Reached both for Output::Silent and after a failed open, so backend_ is non-null from here
    // on.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioDevice::~AudioDevice() {
    // Sources normally leave first (the world destroys objects before subsystems); any left
    // must not keep voices of a backend that is about to close.
    // Detaching unregisters, so walk a copy.
    const std::vector<AudioSource*> sources = std::move(sources_);
    sources_.clear();
    for (AudioSource* source : sources) source->DetachFromDevice();
}

// Null clears the target, and AfterLateUpdate then leaves the listener's pose alone.
void AudioDevice::SetListenerTarget(Transform* target) { listenerTarget_ = target ? &target->gameObject() : nullptr; }

Transform* AudioDevice::ListenerTarget() const {
    GameObject* target = listenerTarget_.Get();
    return target ? &target->transform() : nullptr;
}

void AudioDevice::SetMasterVolume(float volume) {
    ListenerPose pose = backend_->Listener();
    // A volume of 1.5 is stored as 1, and -0.2 as 0.
    pose.gain = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListener(pose);
}

void AudioDevice::FrameBegin() {
    const World* world = World::CurrentOrNull();
    // Without a current world the clocks advance by zero.
    backend_->Advance(world ? world->clock().unscaledDeltaTime : 0.0f);
}

void AudioDevice::AfterLateUpdate() {
    if (const Transform* target = ListenerTarget()) {
        ListenerPose pose = backend_->Listener();
        pose.position = target->Position();
        pose.forward = target->Forward();
        pose.up = target->Up();
        backend_->SetListener(pose);
    }
    for (AudioSource* source : sources_) source->SyncVoices();
}

void AudioDevice::Register(AudioSource& source) {
    // A second registration is ignored, so a source syncs once per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioDevice::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace engine
