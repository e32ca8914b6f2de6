#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/audio/Signal.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/engine/audio/WaveDriver.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Takes the log lines of one test.
class LogCapture {
public:
    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(previous_); }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

TEST(AudioDeviceTest, MissingDeviceFallsBackToSilenceWithOneLogLine) {
    test::WaveDriver::Instance();  // OpenAL on its file driver, which knows no other device name
    LogCapture log;
    World world;
    AudioDevice& device =
        world.AddSubsystem<AudioDevice>(AudioDevice::Settings{AudioDevice::Output::Default, "Redline: no such device"});
    EXPECT_TRUE(device.IsSilent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no such device"), std::string::npos) << log.lines[0];

    // Sources behave as they would with speakers, and nothing more is logged.
    AudioSource* source = world.CreateObject("engine")->AddComponent<AudioSource>();
    source->SetClip(ClipSynth::EngineLoop());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(ClipSynth::Pop());
    world.RunFrames(90, 1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioDeviceTest, SilentOutputNeverTouchesOpenAlNorLogs) {
    LogCapture log;
    World world;
    AudioDevice& device = world.AddSubsystem<AudioDevice>(AudioDevice::Settings{AudioDevice::Output::Silent, ""});
    EXPECT_TRUE(device.IsSilent());
    world.RunFrames(10, 1.0f / 60.0f);
    EXPECT_TRUE(log.lines.empty());
}

// Plays through OpenAL Soft's wave-file driver and reads back what it mixed.
class WaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& driver = test::WaveDriver::Instance();
        std::error_code ignored;
        std::filesystem::remove(driver.Output(), ignored);
        LogCapture log;
        world = std::make_unique<World>();
        device = &world->AddSubsystem<AudioDevice>();
        if (device->IsSilent()) {
            GTEST_SKIP() << "OpenAL refused its wave driver: " << (log.lines.empty() ? "no reason" : log.lines[0]);
        }
        if (!std::filesystem::exists(driver.Output())) {
            GTEST_SKIP() << "OpenAL opened " << device->BackendName()
                         << " but wrote no file: it was first used in this process with other drivers";
        }
        listener = world->CreateObject("listener");
        device->SetListenerTarget(&listener->transform());  // at the origin, facing +z
    }

    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, float spatialBlend, glm::vec3 at,
                            float minDistance) {
        AudioSource::Settings settings;
        settings.clip = std::move(clip);
        settings.spatialBlend = spatialBlend;
        settings.minDistance = minDistance;
        GameObject* o = world->CreateObject("source");
        o->transform().SetPosition(at);
        return o->AddComponent<AudioSource>(settings);
    }

    // Frames in real time until every source has finished (the driver mixes in real time),
    // then closes the device so the file is complete. Gives up after a few seconds.
    void PlayToTheEnd(const std::vector<AudioSource*>& sources) {
        world->Tick(1.0f / 60.0f);  // positions reach the voices before they sound
        for (AudioSource* s : sources) s->Play();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        auto anyPlaying = [&] {
            for (AudioSource* s : sources) {
                if (s->isPlaying()) return true;
            }
            return false;
        };
        while (anyPlaying() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            world->Tick(0.01f);
        }
        EXPECT_FALSE(anyPlaying()) << "still playing after 5 s of real time";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the mixer's last period
        world.reset();
    }

    test::WavFile Recording() {
        std::string error;
        auto wav = test::WavFile::Read(test::WaveDriver::Instance().Output(), error);
        if (!wav) ADD_FAILURE() << error;
        return wav.value_or(test::WavFile{});
    }

    // The stretch of the recording where anything is heard (the driver writes silence
    // before the first sound).
    static std::vector<float> Heard(const std::vector<float>& channel) {
        std::size_t first = 0, last = 0;
        for (std::size_t i = 0; i < channel.size(); ++i) {
            if (std::fabs(channel[i]) > 0.01f) {
                if (first == 0) first = i;
                last = i;
            }
        }
        if (last <= first) return {};
        return {channel.begin() + static_cast<std::ptrdiff_t>(first),
                channel.begin() + static_cast<std::ptrdiff_t>(last)};
    }

    std::unique_ptr<World> world;
    AudioDevice* device = nullptr;
    GameObject* listener = nullptr;
};

// The same 440 Hz beep as 44.1 kHz floats and as 16-bit integers at half the rate: both
// upload paths, and OpenAL resampling to the device's rate.
struct BeepFormat {
    const char* name;
    std::shared_ptr<const AudioClip> (*make)(float seconds);
};

std::shared_ptr<const AudioClip> FloatBeep(float seconds) { return ClipSynth::Beep(440.0f, seconds); }

std::shared_ptr<const AudioClip> HalfRateInt16Beep(float seconds) {
    const auto full = ClipSynth::Beep(440.0f, seconds);
    std::vector<std::int16_t> pcm;
    for (std::size_t i = 0; i < full->SampleCount(); i += 2) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(full->Sample(i) * 32767.0f)));
    }
    return std::make_shared<AudioClip>("beep 440 Hz, 16-bit", full->SampleRate() / 2, std::move(pcm));
}

class WaveBeepTest : public WaveOutputTest, public ::testing::WithParamInterface<BeepFormat> {};

TEST_P(WaveBeepTest, BeepIsRecordedAtItsFrequency) {
    constexpr float kSeconds = 0.4f;
    AudioSource* beep = MakeSource(GetParam().make(kSeconds), 0.0f, {}, 1.0f);
    PlayToTheEnd({beep});

    const test::WavFile wav = Recording();
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.sampleRate, 44100);
    const std::vector<float> heard = Heard(test::Channel(wav.samples, wav.channels, 0));
    ASSERT_FALSE(heard.empty()) << "the recording is silent";
    EXPECT_NEAR(static_cast<double>(heard.size()) / wav.sampleRate, kSeconds, 0.05);
    EXPECT_GT(test::Rms(heard), 0.05);
    EXPECT_NEAR(test::LoudestFrequency(heard, wav.sampleRate, 200.0, 1200.0, 1.0), 440.0, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, WaveBeepTest,
                         ::testing::Values(BeepFormat{"Float", &FloatBeep}, BeepFormat{"Int16", &HalfRateInt16Beep}),
                         [](const ::testing::TestParamInfo<BeepFormat>& info) { return info.param.name; });

TEST_F(WaveOutputTest, DistanceAndDirectionShapeTheMix) {
    // Three tones at once, told apart by frequency:
    //   440 Hz flat (2D), the reference;
    //   660 Hz 40 m straight ahead with a 10 m near range: 10 / 40 of the level;
    //   880 Hz 5 m to the right, inside its near range: full level, right channel only-ish.
    AudioSource* flat = MakeSource(ClipSynth::Beep(440.0f, 0.4f), 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
    AudioSource* far = MakeSource(ClipSynth::Beep(660.0f, 0.4f), 1.0f, {0.0f, 0.0f, 40.0f}, 10.0f);
    AudioSource* right = MakeSource(ClipSynth::Beep(880.0f, 0.4f), 1.0f, {5.0f, 0.0f, 0.0f}, 10.0f);
    PlayToTheEnd({flat, far, right});

    const test::WavFile wav = Recording();
    ASSERT_EQ(wav.channels, 2);
    const std::vector<float> left = test::Channel(wav.samples, 2, 0);
    const std::vector<float> rightChannel = test::Channel(wav.samples, 2, 1);
    ASSERT_FALSE(Heard(left).empty()) << "the recording is silent";
    auto level = [&](const std::vector<float>& channel, double hz) {
        return std::sqrt(test::PowerAt(channel, hz, wav.sampleRate));
    };
    EXPECT_NEAR(level(left, 660.0) / level(left, 440.0), 0.25, 0.05) << "inverse distance, clamped at 10 m";
    EXPECT_NEAR(level(rightChannel, 660.0) / level(rightChannel, 440.0), 0.25, 0.05);
    EXPECT_GT(level(rightChannel, 880.0), 2.0 * level(left, 880.0)) << "a source on the right is heard on the right";
    EXPECT_NEAR(level(left, 440.0), level(rightChannel, 440.0), 0.1 * level(left, 440.0)) << "flat is centred";
}

}  // namespace
}  // namespace engine
