#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A mono sound held in memory: PCM samples at a sample rate, either 16-bit integers or
// floats in -1..1. Immutable once built, so one clip can be shared by any number of sources
// and uploaded to the sound card once.
//
// A clip can also be made from a recipe: its length is known at once, its samples are
// rendered the first time anything reads them (on whichever thread that is, once). A run
// that never plays a sound (headless, or no sound card) never pays for synthesising it.
class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), float_(std::move(samples)), isFloat_(true) {
        assert(sampleRate > 0 && "a clip needs a positive sample rate");
    }
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), int16_(std::move(samples)), isFloat_(false) {
        assert(sampleRate > 0 && "a clip needs a positive sample rate");
    }
    // `render` must return exactly `sampleCount` float samples.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Render render)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          isFloat_(true),
          lazyCount_(sampleCount),
          render_(std::move(render)),
          rendered_(false) {
        assert(sampleRate > 0 && "a clip needs a positive sample rate");
        assert(render_ && "a lazy clip needs a recipe");
    }
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] bool IsFloat() const { return isFloat_; }
    [[nodiscard]] std::size_t SampleCount() const {
        if (!rendered_.load(std::memory_order_acquire)) return lazyCount_;
        return isFloat_ ? float_.size() : int16_.size();
    }
    // False while a clip made from a recipe has not rendered its samples yet.
    [[nodiscard]] bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }
    [[nodiscard]] bool Empty() const { return SampleCount() == 0; }
    [[nodiscard]] float LengthSeconds() const {
        return static_cast<float>(static_cast<double>(SampleCount()) / sampleRate_);
    }

    // Only the span of the clip's own format holds samples; the other is empty.
    [[nodiscard]] std::span<const float> FloatSamples() const {
        EnsureRendered();
        return float_;
    }
    [[nodiscard]] std::span<const std::int16_t> Int16Samples() const { return int16_; }

    // Sample `index` as a float in -1..1, whichever format the clip holds.
    [[nodiscard]] float Sample(std::size_t index) const {
        EnsureRendered();
        return isFloat_ ? float_[index] : static_cast<float>(int16_[index]) / 32768.0f;
    }

private:
    void EnsureRendered() const {
        if (rendered_.load(std::memory_order_acquire)) return;
        std::call_once(renderOnce_, [this] {
            float_ = render_();
            render_ = nullptr;
            assert(float_.size() == lazyCount_ && "a lazy clip rendered another length than it promised");
            rendered_.store(true, std::memory_order_release);
        });
    }

    std::string name_;
    int sampleRate_;
    // Filled once by EnsureRendered for a clip made from a recipe, never changed after.
    mutable std::vector<float> float_;
    std::vector<std::int16_t> int16_;
    bool isFloat_;
    std::size_t lazyCount_ = 0;
    mutable Render render_;
    mutable std::once_flag renderOnce_;
    mutable std::atomic<bool> rendered_{true};
};

}  // namespace engine
