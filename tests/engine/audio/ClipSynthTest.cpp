#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/ClipSynth.h"
#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

using test::PowerAt;
using test::Rms;
using test::ZeroCrossingRate;

constexpr double kRate = ClipSynth::kSampleRate;

std::vector<float> Samples(const AudioClip& clip) { return {clip.FloatSamples().begin(), clip.FloatSamples().end()}; }

std::span<const float> Slice(const std::vector<float>& s, double fromFraction, double toFraction) {
    const auto from = static_cast<std::size_t>(fromFraction * static_cast<double>(s.size()));
    const auto to = static_cast<std::size_t>(toFraction * static_cast<double>(s.size()));
    return std::span<const float>(s).subspan(from, to - from);
}

const std::vector<ClipSynth::Note> kThreeNotes = {{400.0f, 0.15f}, {600.0f, 0.15f}, {900.0f, 0.2f}};

struct ClipCase {
    std::string name;
    std::function<std::shared_ptr<AudioClip>()> make;
    double seconds;  // expected length
    bool loops;
};

std::vector<ClipCase> AllClips() {
    return {
        {"EngineLoop", [] { return ClipSynth::EngineLoop(60.0f, 1.0f); }, 1.0, true},
        {"EngineLoopShort", [] { return ClipSynth::EngineLoop(90.0f, 0.5f); }, 0.5, true},
        {"Beep", [] { return ClipSynth::Beep(440.0f, 0.25f); }, 0.25, false},
        {"Jingle", [] { return ClipSynth::Jingle(kThreeNotes); }, ClipSynth::JingleSeconds(kThreeNotes), false},
        {"VictoryJingle", [] { return ClipSynth::VictoryJingle(); }, -1.0, false},
        {"CoinJingle", [] { return ClipSynth::CoinJingle(); }, -1.0, false},
        {"Pop", [] { return ClipSynth::Pop(); }, -1.0, false},
        {"Whoosh", [] { return ClipSynth::Whoosh(0.9f); }, 0.9, false},
        {"Explosion", [] { return ClipSynth::Explosion(1.6f); }, 1.6, false},
        {"GearClunk", [] { return ClipSynth::GearClunk(); }, -1.0, false},
    };
}

TEST(ClipSynthTest, EveryClipIsAFullScaleMonoSoundOfTheAskedLength) {
    for (const ClipCase& c : AllClips()) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        ASSERT_TRUE(clip);
        // Made at start-up, rendered only when something plays it.
        EXPECT_FALSE(clip->IsRendered());
        EXPECT_FALSE(clip->Name().empty());
        EXPECT_EQ(clip->SampleRate(), ClipSynth::kSampleRate);
        ASSERT_TRUE(clip->IsFloat());
        if (c.seconds > 0) {
            EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1.0 / kRate);
        } else {
            // Defaults: effects are short, a jingle lasts a moment.
            EXPECT_GT(clip->LengthSeconds(), 0.02f);
            EXPECT_LT(clip->LengthSeconds(), 2.0f);
        }
        float peak = 0.0f;
        for (float s : clip->FloatSamples()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        // The length promised before rendering is the length rendered.
        EXPECT_EQ(clip->FloatSamples().size(), clip->SampleCount());
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f) << "normalised to near full scale";
        if (!c.loops) {
            // Played once: starts and ends on silence, no click on or off.
            EXPECT_EQ(clip->FloatSamples().front(), 0.0f);
            EXPECT_LT(std::fabs(clip->FloatSamples().back()), 1e-3f);
        }
    }
}

TEST(ClipSynthTest, EveryClipIsTheSameOnEveryCall) {
    for (const ClipCase& c : AllClips()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Samples(*c.make()), Samples(*c.make()));
    }
}

// Step across the loop point against the steep steps inside the clip (its 99th percentile):
// a seamless loop jumps no more at the join than its waveform does anyway.
double WrapStepOverSteepStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    const auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    return std::fabs(s.front() - s.back()) / *p99;
}

TEST(ClipSynthTest, EngineLoopJoinsWithoutAClick) {
    struct Case {
        float hz;
        float seconds;
    };
    // Rates that do not fit the length exactly are rounded to whole cycles.
    for (const Case c : {Case{60.0f, 1.0f}, Case{47.3f, 1.0f}, Case{110.0f, 0.5f}, Case{33.0f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz over " << c.seconds << " s");
        const std::vector<float> s = Samples(*ClipSynth::EngineLoop(c.hz, c.seconds));
        EXPECT_LT(WrapStepOverSteepStep(s), 1.5);
    }
    // The measure does see a click: the same loop cut a third of a cycle short.
    std::vector<float> cut = Samples(*ClipSynth::EngineLoop(60.0f, 1.0f));
    cut.resize(cut.size() - static_cast<std::size_t>(kRate / 60.0 / 3.0));
    EXPECT_GT(WrapStepOverSteepStep(cut), 5.0);
}

TEST(ClipSynthTest, EngineLoopIsRichInHarmonicsOfItsFundamental) {
    // 60 cycles in 44100 samples: each harmonic sits exactly on a DFT bin.
    const std::vector<float> s = Samples(*ClipSynth::EngineLoop(60.0f, 1.0f));
    const double fundamental = PowerAt(s, 60.0, kRate);
    const double between = PowerAt(s, 150.0, kRate);  // 2.5 × the fundamental: no harmonic there
    EXPECT_GT(fundamental, 1e-3);
    for (double harmonic : {2.0, 3.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << harmonic << " × fundamental");
        const double p = PowerAt(s, 60.0 * harmonic, kRate);
        EXPECT_GT(p, 0.1 * fundamental);
        EXPECT_GT(p, 100.0 * between);
    }
}

TEST(ClipSynthTest, EngineLoopHasSomeNoise) {
    // A pure harmonic series would repeat every cycle; the exhaust noise makes cycles differ.
    const std::vector<float> s = Samples(*ClipSynth::EngineLoop(60.0f, 1.0f));
    // Everything else repeats every two cycles (the half-order's period).
    const std::size_t cycle = ClipSynth::kSampleRate / 60;
    double difference = 0.0;
    for (std::size_t i = 0; i + 2 * cycle < s.size(); ++i) difference += std::fabs(s[i] - s[i + 2 * cycle]);
    difference /= static_cast<double>(s.size() - 2 * cycle);
    EXPECT_GT(difference, 0.005);
    EXPECT_LT(difference, 0.2) << "noise is a colour, not the sound";
}

TEST(ClipSynthTest, BeepSoundsAtItsFrequencyWithItsEnvelope) {
    for (float hz : {440.0f, 880.0f}) {
        SCOPED_TRACE(hz);
        const auto clip = ClipSynth::Beep(hz, 0.3f, 0.01f, 0.05f);
        const std::vector<float> s = Samples(*clip);
        EXPECT_NEAR(test::LoudestFrequency(s, kRate, 100.0, 1000.0, 1.0), hz, 2.0);
        // Quiet during the attack, full in the middle, fading in the release.
        const auto window = [&](double at) {
            return Rms(std::span<const float>(s).subspan(static_cast<std::size_t>(at * kRate), 100));
        };
        EXPECT_LT(window(0.0), 0.4 * window(0.15));
        EXPECT_LT(window(0.3 - 0.01), 0.4 * window(0.15));
    }
}

TEST(ClipSynthTest, JinglePlaysItsNotesInOrder) {
    const std::vector<float> s = Samples(*ClipSynth::Jingle(kThreeNotes));
    double start = 0.0;
    for (std::size_t n = 0; n < kThreeNotes.size(); ++n) {
        SCOPED_TRACE(n);
        // The middle of each note's own slot: its frequency beats the other notes'.
        const auto from = static_cast<std::size_t>((start + 0.02) * kRate);
        const auto length = static_cast<std::size_t>((kThreeNotes[n].seconds - 0.04) * kRate);
        const auto slot = std::span<const float>(s).subspan(from, length);
        for (std::size_t other = 0; other < kThreeNotes.size(); ++other) {
            if (other == n) continue;
            EXPECT_GT(PowerAt(slot, kThreeNotes[n].hz, kRate), 2.0 * PowerAt(slot, kThreeNotes[other].hz, kRate));
        }
        start += kThreeNotes[n].seconds;
    }
}

TEST(ClipSynthTest, WhooshSweepsUpwards) {
    const std::vector<float> s = Samples(*ClipSynth::Whoosh(0.9f));
    EXPECT_GT(ZeroCrossingRate(Slice(s, 0.66, 0.9), kRate), 2.0 * ZeroCrossingRate(Slice(s, 0.1, 0.33), kRate));
}

TEST(ClipSynthTest, ExplosionDecaysAndDarkens) {
    const std::vector<float> s = Samples(*ClipSynth::Explosion(1.6f));
    EXPECT_GT(Rms(Slice(s, 0.0, 0.1)), 4.0 * Rms(Slice(s, 0.6, 0.9)));
    EXPECT_GT(ZeroCrossingRate(Slice(s, 0.0, 0.1), kRate), 2.0 * ZeroCrossingRate(Slice(s, 0.6, 0.9), kRate));
}

TEST(ClipSynthTest, GearClunkClicksTwice) {
    // The lever, then the gear engaging about 45 ms later: a second rise in the top end.
    const std::vector<float> s = Samples(*ClipSynth::GearClunk());
    auto highs = [&](double at) {
        std::vector<float> diff;
        const auto from = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = from; i < from + static_cast<std::size_t>(0.004 * kRate); ++i)
            diff.push_back(s[i + 1] - s[i]);
        return Rms(diff);
    };
    EXPECT_GT(highs(0.046), 2.0 * highs(0.036));
    EXPECT_GT(highs(0.001), highs(0.046));
}

}  // namespace
}  // namespace engine
