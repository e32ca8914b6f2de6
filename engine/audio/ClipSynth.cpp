#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Contents
//   building blocks  seeded noise, one-pole and state-variable filters, normalising, fades
//   engine loop      exactly periodic harmonics and circularly filtered noise
//   one-shot clips   beep, jingles, pop, whoosh, explosion, gear clunk

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kRate = ClipSynth::kSampleRate;

// ---- building blocks ----------------------------------------------------------------------

// xorshift32: tiny, and the same sequence on every platform, unlike std's distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in -1..1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

class OnePoleLowPass {
public:
    void SetCutoff(double hz) { a_ = std::exp(-kTwoPi * hz / kRate); }
    float Step(float x) {
        y_ = static_cast<float>((1.0 - a_) * x + a_ * y_);
        return y_;
    }

private:
    double a_ = 0.0;
    float y_ = 0.0f;
};

// Chamberlin state-variable filter, band-pass output; stable well past the 4 kHz we use.
class BandPass {
public:
    void Set(double hz, double q) {
        f_ = static_cast<float>(2.0 * std::sin(kTwoPi * 0.5 * hz / kRate));
        damping_ = static_cast<float>(1.0 / q);
    }
    float Step(float x) {
        low_ += f_ * band_;
        const float high = x - low_ - damping_ * band_;
        band_ += f_ * high;
        return band_;
    }

private:
    float f_ = 0.0f;
    float damping_ = 1.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::max(1L, std::lround(seconds * kRate))); }

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

// Linear ramps to zero over the last `seconds`, and the very first sample to zero: a clip
// that plays once must not start or stop on a step.
void FadeEnds(std::vector<float>& samples, double seconds) {
    if (samples.empty()) return;
    samples.front() = 0.0f;
    const std::size_t n = samples.size();
    const std::size_t fade = std::min(n, SampleCount(seconds));
    for (std::size_t i = 0; i < fade; ++i) {
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Every clip is rendered when first played: the length is worked out here, the samples later.
std::shared_ptr<AudioClip> MakeClip(std::string name, std::size_t count, AudioClip::Render render) {
    return std::make_shared<AudioClip>(std::move(name), ClipSynth::kSampleRate, count, std::move(render));
}

std::string Hz(float hz) { return std::to_string(std::lround(hz)) + " Hz"; }

// ---- engine loop --------------------------------------------------------------------------

// Relative level and phase of harmonics 1..8 of the firing rate: a falling, slightly uneven
// series sounds like an engine rather than a buzzer.
constexpr std::array<float, 8> kEngineHarmonicLevels = {1.0f, 0.75f, 0.6f, 0.4f, 0.3f, 0.22f, 0.14f, 0.1f};
constexpr std::array<float, 8> kEngineHarmonicPhases = {0.0f, 1.3f, 2.1f, 0.4f, 3.0f, 1.7f, 0.9f, 2.6f};
// Half the firing rate: the lumpiness of cylinders that do not fire quite alike.
constexpr float kEngineHalfOrderLevel = 0.3f;
constexpr float kEngineNoiseLevel = 0.35f;
constexpr double kEngineNoiseCutoffHz = 1800.0;
constexpr std::uint32_t kEngineNoiseSeed = 0x5eed'e61eu;

// sin(2π · cyclesPerLoop · i / n): integer phase arithmetic keeps every harmonic exactly
// periodic over the loop however long it is.
double LoopSine(std::int64_t cyclesPerLoop, std::int64_t i, std::int64_t n, double phase) {
    return std::sin(kTwoPi * static_cast<double>((cyclesPerLoop * i) % n) / static_cast<double>(n) + phase);
}

// Low-passed noise that is itself periodic over the loop: the filter runs round the buffer
// twice and only the second lap is kept, so the filter state at the loop's start is the one
// it ends with.
std::vector<float> LoopedNoise(std::size_t n) {
    Noise noise(kEngineNoiseSeed);
    std::vector<float> white(n);
    for (float& w : white) w = noise.Next();
    OnePoleLowPass first, second;
    first.SetCutoff(kEngineNoiseCutoffHz);
    second.SetCutoff(kEngineNoiseCutoffHz);
    std::vector<float> out(n);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < n; ++i) out[i] = second.Step(first.Step(white[i]));
    }
    double energy = 0.0;
    for (float s : out) energy += static_cast<double>(s) * s;
    const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(n)));
    if (rms > 0.0f) {
        for (float& s : out) s /= rms;
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::EngineLoop(float fundamentalHz, float seconds) {
    const std::size_t count = SampleCount(seconds);
    const auto n = static_cast<std::int64_t>(count);
    std::int64_t cycles = std::max<std::int64_t>(2, std::llround(fundamentalHz * static_cast<double>(n) / kRate));
    cycles += cycles % 2;  // even, so the half-order fits the loop too
    const double actualHz = static_cast<double>(cycles) * kRate / static_cast<double>(n);
    return MakeClip("engine loop " + Hz(static_cast<float>(actualHz)), count, [count, n, cycles] {
        const std::vector<float> noise = LoopedNoise(count);
        std::vector<float> samples(count);
        for (std::int64_t i = 0; i < n; ++i) {
            double s = kEngineHalfOrderLevel * LoopSine(cycles / 2, i, n, 0.7);
            for (std::size_t k = 0; k < kEngineHarmonicLevels.size(); ++k) {
                s += kEngineHarmonicLevels[k] *
                     LoopSine(cycles * static_cast<std::int64_t>(k + 1), i, n, kEngineHarmonicPhases[k]);
            }
            // Each firing lets out a puff: noise shaped by a smooth pulse once per cycle.
            const double pulse = std::pow(0.5 + 0.5 * LoopSine(cycles, i, n, kTwoPi / 4.0), 4.0);
            s += kEngineNoiseLevel * pulse * noise[static_cast<std::size_t>(i)];
            samples[static_cast<std::size_t>(i)] = static_cast<float>(s);
        }
        Normalize(samples, 0.85f);
        return samples;
    });
}

// ---- one-shot clips -----------------------------------------------------------------------

std::shared_ptr<AudioClip> ClipSynth::Beep(float hz, float seconds, float attackSeconds, float releaseSeconds) {
    const std::size_t n = SampleCount(seconds);
    const double attack = static_cast<double>(std::max<std::size_t>(1, SampleCount(attackSeconds)));
    const double release = static_cast<double>(std::max<std::size_t>(1, SampleCount(releaseSeconds)));
    return MakeClip("beep " + Hz(hz), n, [hz, n, attack, release] {
        std::vector<float> samples(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double envelope =
                std::min({1.0, static_cast<double>(i) / attack, static_cast<double>(n - 1 - i) / release});
            const double p = kTwoPi * hz * static_cast<double>(i) / kRate;
            // A few odd harmonics make it a beep rather than a pure whistle.
            samples[i] = static_cast<float>(envelope * (std::sin(p) + 0.2 * std::sin(3 * p) + 0.08 * std::sin(5 * p)));
        }
        Normalize(samples, 0.8f);
        return samples;
    });
}

namespace {
constexpr double kJingleRingSeconds = 0.3;
constexpr double kJingleDecaySeconds = 0.35;
constexpr double kJingleDampSeconds = 0.08;  // how fast a note dies once the next one starts
constexpr std::array<ClipSynth::Note, 4> kVictoryNotes = {
    {{523.25f, 0.11f}, {659.25f, 0.11f}, {783.99f, 0.11f}, {1046.50f, 0.40f}}};
constexpr std::array<ClipSynth::Note, 2> kCoinNotes = {{{987.77f, 0.07f}, {1318.51f, 0.30f}}};
}  // namespace

float ClipSynth::JingleSeconds(std::span<const Note> notes) {
    double total = kJingleRingSeconds;
    for (const Note& note : notes) total += std::max(0.0f, note.seconds);
    return static_cast<float>(total);
}

namespace {
std::vector<float> RenderJingle(std::span<const ClipSynth::Note> notes) {
    std::vector<float> samples(SampleCount(ClipSynth::JingleSeconds(notes)), 0.0f);
    double start = 0.0;
    for (const ClipSynth::Note& note : notes) {
        const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
        const double length = std::max(0.0f, note.seconds);
        for (std::size_t i = first; i < samples.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            double envelope = std::min(1.0, t / 0.004) * std::exp(-t / kJingleDecaySeconds);
            if (t > length) envelope *= std::exp(-(t - length) / kJingleDampSeconds);
            if (envelope < 1e-5 && t > length) break;
            const double p = kTwoPi * note.hz * t;
            samples[i] +=
                static_cast<float>(envelope * (std::sin(p) + 0.35 * std::sin(2 * p) + 0.15 * std::sin(3 * p)));
        }
        start += length;
    }
    Normalize(samples, 0.8f);
    FadeEnds(samples, 0.01);
    return samples;
}

// The notes are copied: the clip may render long after the caller's span is gone.
std::shared_ptr<AudioClip> JingleClip(std::string name, std::span<const ClipSynth::Note> notes) {
    return MakeClip(std::move(name), SampleCount(ClipSynth::JingleSeconds(notes)),
                    [notes = std::vector<ClipSynth::Note>(notes.begin(), notes.end())] { return RenderJingle(notes); });
}
}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Jingle(std::span<const Note> notes) { return JingleClip("jingle", notes); }

std::shared_ptr<AudioClip> ClipSynth::VictoryJingle() { return JingleClip("victory jingle", kVictoryNotes); }

std::shared_ptr<AudioClip> ClipSynth::CoinJingle() { return JingleClip("coin jingle", kCoinNotes); }

std::shared_ptr<AudioClip> ClipSynth::Pop() {
    constexpr double kSeconds = 0.05;
    const std::size_t n = SampleCount(kSeconds);
    return MakeClip("pop", n, [n] {
        Noise noise(0x0000'b0b0u);
        std::vector<float> samples(n);
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += kTwoPi * (300.0 + 900.0 * std::exp(-t / 0.008)) / kRate;
            const double body = std::min(1.0, t / 0.0005) * std::exp(-t / 0.010) * std::sin(phase);
            const double snap = 0.5 * std::exp(-t / 0.0015) * noise.Next();
            samples[i] = static_cast<float>(body + snap);
        }
        Normalize(samples, 0.8f);
        FadeEnds(samples, 0.005);
        return samples;
    });
}

std::shared_ptr<AudioClip> ClipSynth::Whoosh(float seconds) {
    const std::size_t n = SampleCount(seconds);
    return MakeClip("whoosh", n, [n] {
        Noise noise(0x0000'f00du);
        BandPass filter;
        std::vector<float> samples(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(n);
            filter.Set(250.0 * std::pow(16.0, u), 1.5);  // 250 Hz up to 4 kHz
            const double envelope = std::pow(std::sin(kTwoPi * 0.5 * u), 1.5);
            samples[i] = static_cast<float>(envelope * filter.Step(noise.Next()));
        }
        Normalize(samples, 0.8f);
        FadeEnds(samples, 0.01);
        return samples;
    });
}

std::shared_ptr<AudioClip> ClipSynth::Explosion(float seconds) {
    const std::size_t n = SampleCount(seconds);
    return MakeClip("explosion", n, [n] {
        Noise noise(0x00b0'0001u);
        OnePoleLowPass rumble;
        std::vector<float> samples(n);
        double thumpPhase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            rumble.SetCutoff(150.0 + 3500.0 * std::exp(-t / 0.25));  // the blast darkens as it fades
            const double burst = std::min(1.0, t / 0.004) * std::exp(-t / 0.4) * rumble.Step(noise.Next());
            thumpPhase += kTwoPi * (30.0 + 40.0 * std::exp(-t / 0.1)) / kRate;
            const double thump = 0.25 * std::min(1.0, t / 0.002) * std::exp(-t / 0.18) * std::sin(thumpPhase);
            samples[i] = static_cast<float>(burst + thump);
        }
        Normalize(samples, 0.9f);
        FadeEnds(samples, 0.05);
        return samples;
    });
}

std::shared_ptr<AudioClip> ClipSynth::GearClunk() {
    constexpr double kSeconds = 0.18;
    constexpr double kSecondClickAt = 0.045;
    const std::size_t n = SampleCount(kSeconds);
    return MakeClip("gear clunk", n, [n] {
        Noise noise(0x0c1a'0c1au);
        BandPass metal;
        metal.Set(2500.0, 4.0);
        std::vector<float> samples(n);
        double thudPhase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            thudPhase += kTwoPi * (70.0 + 60.0 * std::exp(-t / 0.02)) / kRate;
            const double thud = std::min(1.0, t / 0.0005) * std::exp(-t / 0.03) * std::sin(thudPhase);
            double clickEnvelope = 0.6 * std::exp(-t / 0.004);
            if (t >= kSecondClickAt) clickEnvelope += 0.35 * std::exp(-(t - kSecondClickAt) / 0.004);
            const double click = 4.0 * metal.Step(static_cast<float>(clickEnvelope * noise.Next()));
            samples[i] = static_cast<float>(thud + click);
        }
        Normalize(samples, 0.85f);
        FadeEnds(samples, 0.01);
        return samples;
    });
}

}  // namespace engine
