#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace engine::test {

// Small measurements on sample buffers, for checking what a clip or a recording holds.

// Power of the single DFT bin at `hz` (Goertzel), per sample, over the whole span.
inline double PowerAt(std::span<const float> samples, double hz, double sampleRate) {
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    const double n = static_cast<double>(samples.size());
    return power / (n * n);
}

// The frequency in [lowHz, highHz] (steps of stepHz) with the most power.
inline double LoudestFrequency(std::span<const float> samples, double sampleRate, double lowHz, double highHz,
                               double stepHz) {
    double best = lowHz, bestPower = -1.0;
    for (double hz = lowHz; hz <= highHz; hz += stepHz) {
        const double p = PowerAt(samples, hz, sampleRate);
        if (p > bestPower) {
            bestPower = p;
            best = hz;
        }
    }
    return best;
}

inline double Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double energy = 0.0;
    for (float x : samples) energy += static_cast<double>(x) * x;
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

// Sign changes per second: tracks where the energy of band-limited noise sits.
inline double ZeroCrossingRate(std::span<const float> samples, double sampleRate) {
    if (samples.size() < 2) return 0.0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings * sampleRate / static_cast<double>(samples.size() - 1);
}

// Every sample of channel `channel` of interleaved audio.
inline std::vector<float> Channel(std::span<const float> interleaved, int channels, int channel) {
    std::vector<float> out;
    out.reserve(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels)) {
        out.push_back(interleaved[i]);
    }
    return out;
}

}  // namespace engine::test
