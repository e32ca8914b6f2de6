#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;
class Transform;

// The sound output of a world. It opens the default OpenAL device; with no device or sound
// card it plays on a silent backend that keeps every source's state and clock, so game code
// and tests behave the same with or without speakers. Opening fails quietly: one log line, no
// more, and never a crash.
//
// Each frame: FrameBegin moves the silent clocks by the frame's real (unscaled) time, since
// sound does not slow down with the time scale; AfterLateUpdate moves the listener to its
// target and every source to its transform, after LateUpdate so the follow camera has moved.
//
// Doppler is off (a pitched engine loop must keep the pitch the code gives it); distances
// fall off as inverse distance, clamped between each source's minDistance and maxDistance.
//
// Recording the mix to a file, with or without a sound card: OpenAL Soft has a wave-file
// driver. Point ALSOFT_CONF at a config naming the file and select the driver:
//     printf '[wave]\nfile = /tmp/redline.wav\n' > /tmp/alsoft.conf
//     ALSOFT_DRIVERS=wave ALSOFT_CONF=/tmp/alsoft.conf redline
// The driver mixes in real time and completes the WAV header when the device closes (the
// world goes). OpenAL Soft reads both variables once, at its first use in the process, so a
// program that sets them itself must do so before the first AudioDevice opens.
class AudioDevice : public Subsystem {
public:
    enum class Output {
        Default,  // the OpenAL device (or `deviceName`), silent when there is none
        Silent,   // never touch OpenAL: headless runs and tests
    };
    struct Settings {
        Output output = Output::Default;
        std::string deviceName;  // empty: the system's default device
    };

    AudioDevice();
    explicit AudioDevice(const Settings& settings);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    [[nodiscard]] bool IsSilent() const { return backend_->IsSilent(); }
    [[nodiscard]] std::string BackendName() const { return backend_->Name(); }
    [[nodiscard]] AudioBackend& Backend() { return *backend_; }
    [[nodiscard]] const AudioBackend& Backend() const { return *backend_; }

    // The listener follows this transform (usually the camera's) from the next
    // AfterLateUpdate on; when its object goes, the listener stays where it was.
    void SetListenerTarget(Transform* target);
    [[nodiscard]] Transform* ListenerTarget() const;
    [[nodiscard]] const ListenerPose& Listener() const { return backend_->Listener(); }

    // Gain of everything this device plays, 0..1.
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const { return backend_->Listener().gain; }

    void FrameBegin() override;
    void AfterLateUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    std::unique_ptr<AudioBackend> backend_;
    Ref<GameObject> listenerTarget_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
