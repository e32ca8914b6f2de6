#include <cstdint>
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

}  // namespace
}  // namespace engine
