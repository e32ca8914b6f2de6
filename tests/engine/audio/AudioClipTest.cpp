/*
 * Checks that a clip gives the same float view of its sound whether it is built from 16-bit
 * integers, from floats or from a recipe that makes the samples later. The first two cases read
 * back stored samples and the length derived from count and rate. The recipe cases share
 * CountingRamp, whose counter shows when rendering happens: not for length questions, once at the
 * first read, and still once when several threads make that read together.
 */
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

TEST(AudioClipTest, SixteenBitSamplesReadAsFloatsAtTheirOwnRate) {
    const AudioClip clip("ticks", 22050, std::vector<std::int16_t>(11025, 0));
    EXPECT_FALSE(clip.IsFloat());
    EXPECT_EQ(clip.SampleCount(), 11025u);
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 0.5f);
    EXPECT_TRUE(clip.FloatSamples().empty());

    // Full scale is 32768, so 16384 reads as exactly 0.5 while 32767 gives about 0.99997, hence
    // the looser check on the last sample.
    const AudioClip extremes("extremes", 8000, std::vector<std::int16_t>{-32768, 0, 16384, 32767});
    EXPECT_FLOAT_EQ(extremes.Sample(0), -1.0f);
    EXPECT_FLOAT_EQ(extremes.Sample(1), 0.0f);
    EXPECT_FLOAT_EQ(extremes.Sample(2), 0.5f);
    EXPECT_NEAR(extremes.Sample(3), 1.0f, 1e-4f);
}

TEST(AudioClipTest, FloatSamplesAreKeptAsGiven) {
    const AudioClip clip("tone", 48000, std::vector<float>{0.25f, -0.75f});
    EXPECT_TRUE(clip.IsFloat());
    EXPECT_FLOAT_EQ(clip.Sample(1), -0.75f);
    EXPECT_TRUE(clip.Int16Samples().empty());
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 2.0f / 48000.0f);

    const AudioClip empty("empty", 44100, std::vector<float>{});
    EXPECT_TRUE(empty.Empty());
    EXPECT_FLOAT_EQ(empty.LengthSeconds(), 0.0f);
}

// A recipe that counts how often it runs: 0.0, 0.1, 0.2 … for `count` samples.
AudioClip::Render CountingRamp(std::size_t count, std::atomic<int>& renders) {
    // The counter is captured by reference and bumped at render time, so it must outlive the clip;
    // the tests declare it first.
    return [count, &renders] {
        ++renders;
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i) samples[i] = 0.1f * static_cast<float>(i);
        return samples;
    };
}

TEST(AudioClipTest, AClipFromARecipeKnowsItsLengthAndRendersOnceWhenFirstRead) {
    std::atomic<int> renders = 0;
    // Four samples at 10 Hz last 0.4 s, known from these arguments alone. The checks before the
    // first Sample call must stay there, since that read renders the clip.
    const AudioClip clip("ramp", 10, 4, CountingRamp(4, renders));
    EXPECT_TRUE(clip.IsFloat());
    EXPECT_EQ(clip.SampleCount(), 4u);
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 0.4f);
    EXPECT_FALSE(clip.Empty());
    EXPECT_FALSE(clip.IsRendered());
    EXPECT_EQ(renders, 0) << "asking its length must not render it";

    EXPECT_FLOAT_EQ(clip.Sample(2), 0.2f);
    EXPECT_TRUE(clip.IsRendered());
    ASSERT_EQ(clip.FloatSamples().size(), 4u);
    EXPECT_FLOAT_EQ(clip.FloatSamples()[3], 0.3f);
    EXPECT_EQ(clip.SampleCount(), 4u);
    EXPECT_EQ(renders, 1);
}

// The sound card's upload and a loading thread may both be first to read a shared clip.
TEST(AudioClipTest, ThreadsReadingAFreshClipTogetherRenderItOnceAndSeeTheSameSamples) {
    constexpr int kThreads = 8;
    std::atomic<int> renders = 0;
    const AudioClip clip("ramp", 44100, 20000, CountingRamp(20000, renders));
    std::atomic<int> ready = 0;
    std::vector<const float*> seen(kThreads, nullptr);
    std::vector<float> last(kThreads, 0.0f);
    {
        // Leaving this scope joins the jthreads, so the results below are read only after every
        // reader has finished.
        std::vector<std::jthread> readers;
        for (int t = 0; t < kThreads; ++t) {
            readers.emplace_back([&, t] {
                ++ready;
                // Spins until all eight threads have started, so their first reads overlap instead
                // of running one after another.
                while (ready < kThreads) {}
                const auto samples = clip.FloatSamples();
                // Each thread writes only its own element, so no lock is needed. Equal pointers
                // later prove one shared buffer, not equal copies.
                seen[static_cast<std::size_t>(t)] = samples.data();
                last[static_cast<std::size_t>(t)] = samples.back();
            });
        }
    }
    EXPECT_EQ(renders, 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], seen.front());
        EXPECT_FLOAT_EQ(last[static_cast<std::size_t>(t)], 0.1f * 19999.0f);
    }
}

}  // namespace
}  // namespace engine
