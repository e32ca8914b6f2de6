#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A mono sound held in memory: PCM samples at a sample rate, either 16-bit integers or
// floats in -1..1. Immutable once built, so one clip can be shared by any number of sources
// and uploaded to the sound card once.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), float_(std::move(samples)), isFloat_(true) {
        assert(sampleRate > 0 && "a clip needs a positive sample rate");
    }
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), int16_(std::move(samples)), isFloat_(false) {
        assert(sampleRate > 0 && "a clip needs a positive sample rate");
    }

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] bool IsFloat() const { return isFloat_; }
    [[nodiscard]] std::size_t SampleCount() const { return isFloat_ ? float_.size() : int16_.size(); }
    [[nodiscard]] bool Empty() const { return SampleCount() == 0; }
    [[nodiscard]] float LengthSeconds() const {
        return static_cast<float>(static_cast<double>(SampleCount()) / sampleRate_);
    }

    // Only the span of the clip's own format holds samples; the other is empty.
    [[nodiscard]] std::span<const float> FloatSamples() const { return float_; }
    [[nodiscard]] std::span<const std::int16_t> Int16Samples() const { return int16_; }

    // Sample `index` as a float in -1..1, whichever format the clip holds.
    [[nodiscard]] float Sample(std::size_t index) const {
        return isFloat_ ? float_[index] : static_cast<float>(int16_[index]) / 32768.0f;
    }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> float_;
    std::vector<std::int16_t> int16_;
    bool isFloat_;
};

}  // namespace engine
