/*
 * Exercises the session's sound-effect registry against a real world with a silent audio device.
 * RegisterSoundClips puts clips into the world's assets, Initialize ties the registry to a source
 * and fills its map, and Play starts a one-shot on that source at the gain the profile's sound
 * level gives. Order matters: the registry looks clips up while initializing, so clips that arrive
 * later need ClearSound to be picked up.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/AudioManager.h"
#include "game/session/GameSession.h"
#include "game/profile/SoundClips.h"

namespace game {
namespace {

class AudioManagerTest : public testing::Test {
protected:
    // The profile gets its store before a test touches the sound level. The pointers taken here do
    // not own anything; the world must outlive their use.
    void SetUp() override {
        TheProfile().UseStore(&store);
        device = &world.AddSubsystem<engine::AudioDevice>(
            engine::AudioDevice::Settings{engine::AudioDevice::Output::Silent, {}});
        source = world.CreateObject("Effects")->AddComponent<engine::AudioSource>();
    }
    GameSession& TheSession() { return Session(world); }
    Profile& TheProfile() { return Session(world).profile; }

    // Gain the device was given for every effect still playing.
    std::vector<float> OneShotGains() const {
        // The source knows which voices play, the device backend knows their parameters, so each
        // id is looked up there. The dereference relies on a playing voice having parameters.
        std::vector<float> gains;
        for (engine::VoiceId voice : source->OneShotVoices()) gains.push_back(device->Backend().Params(voice)->gain);
        return gains;
    }

    // Declared before the world, so it is destroyed after it and the profile's store pointer stays
    // valid throughout.
    engine::MemoryStore store;
    engine::World world;
    engine::AudioDevice* device = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioManagerTest, EveryEffectHasADistinctSynthesizedClipUnderItsResourceName) {
    RegisterSoundClips(world);
    // Holds addresses, not contents: two names sharing one clip would collapse into one entry and
    // make the size check below fail.
    std::set<const engine::AudioClip*> clips;
    for (std::string_view name : kAudioClipResourceNames) {
        SCOPED_TRACE(std::string(name));
        const auto clip = world.Assets().Load<engine::AudioClip>(std::string(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->LengthSeconds(), 0.0f);
        clips.insert(clip.get());
    }
    EXPECT_EQ(clips.size(), kAudioClipResourceNames.size());
    EXPECT_EQ(ResourceNameOf(AudioClipName::TrafficSound), "Sounds/Race Countdown");
    EXPECT_EQ(ResourceNameOf(AudioClipName::Turn), "Sounds/confettiOLDD");
    // A start-light beep ends well before the next light, a second later.
    EXPECT_LT(world.Assets().Load<engine::AudioClip>("Sounds/Race Countdown")->LengthSeconds(), 0.5f);
}

TEST_F(AudioManagerTest, RegisteringKeepsClipsAlreadyThere) {
    auto own = std::make_shared<engine::AudioClip>("own", 44100, std::vector<float>(441, 0.1f));
    world.Assets().Add<engine::AudioClip>("Sounds/tick", own);
    RegisterSoundClips(world);
    // Compares the pointers, so even an identical replacement clip would fail.
    EXPECT_EQ(world.Assets().Load<engine::AudioClip>("Sounds/tick"), own);
}

TEST_F(AudioManagerTest, InitializeRegistersAllEightFromTheSourcesWorld) {
    RegisterSoundClips(world);
    TheSession().audio.Initialize(source);
    EXPECT_EQ(TheSession().audio.audioSource.Get(), source);
    ASSERT_EQ(TheSession().audio.audioClips.size(), 8u);
    // Walks the enum by number, which needs its values to run from 0 to kAudioClipNameCount - 1
    // without gaps.
    for (int i = 0; i < kAudioClipNameCount; ++i) {
        const auto name = static_cast<AudioClipName>(i);
        EXPECT_EQ(TheSession().audio.audioClips.at(name),
                  world.Assets().Load<engine::AudioClip>(std::string(ResourceNameOf(name))));
    }
}

TEST_F(AudioManagerTest, PlayIsAOneShotAtTheProfilesSoundLevel) {
    RegisterSoundClips(world);
    TheSession().audio.Initialize(source);
    const std::pair<int, float> cases[] = {{1, 1.0f}, {0, 0.0f}};
    for (const auto& [soundLevel, gain] : cases) {
        SCOPED_TRACE(soundLevel);
        // Ends the previous case's effect. No frames run between the cases, so otherwise the
        // second pass could count two voices instead of one.
        source->Stop();
        TheProfile().SetSoundLevel(soundLevel);
        TheSession().audio.Play(AudioClipName::Victory);
        // Sound off still plays, silently.
        ASSERT_EQ(OneShotGains().size(), 1u);
        EXPECT_FLOAT_EQ(OneShotGains()[0], gain);
    }
}

TEST_F(AudioManagerTest, EffectsOverlapInsteadOfCuttingEachOtherOff) {
    RegisterSoundClips(world);
    TheSession().audio.Initialize(source);
    TheProfile().SetSoundLevel(1);
    TheSession().audio.Play(AudioClipName::Victory);
    // Lets the first effect get under way, while leaving it still playing when the second starts.
    world.RunFrames(6);
    TheSession().audio.Play(AudioClipName::TrafficSound);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
}

TEST_F(AudioManagerTest, MissingClipsAndAMissingSourcePlayNothing) {
    TheSession().audio.Initialize(source);  // no clips registered in the world
    // An effect without a clip still has its entry, so the map's size says nothing about whether
    // the clips were found.
    EXPECT_EQ(TheSession().audio.audioClips.size(), 8u);
    TheSession().audio.Play(AudioClipName::Switch);
    EXPECT_EQ(source->OneShotsPlaying(), 0);

    // After this the registry has no source, and Play must return quietly rather than use one.
    TheSession().audio.Release();
    TheSession().audio.Play(AudioClipName::Switch);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
}

TEST_F(AudioManagerTest, ClearSoundRegistersAgainWithTheSameSource) {
    TheSession().audio.Initialize(source);
    RegisterSoundClips(world);  // clips arrive after the first registration
    TheSession().audio.ClearSound();
    EXPECT_EQ(TheSession().audio.audioSource.Get(), source);
    ASSERT_EQ(TheSession().audio.audioClips.size(), 8u);
    // The first Initialize ran before the clips existed, so a clip here can only come from
    // ClearSound looking them up again.
    EXPECT_NE(TheSession().audio.audioClips.at(AudioClipName::Confetti), nullptr);
    TheProfile().SetSoundLevel(1);
    TheSession().audio.Play(AudioClipName::Confetti);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

}  // namespace
}  // namespace game
