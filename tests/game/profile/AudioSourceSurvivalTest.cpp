#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/AudioManager.h"
#include "game/profile/GameAudioSource.h"
#include "game/profile/GameManager.h"

namespace game {
namespace {

// Scene 0 carries a sound-effect source, as every scene of the game does.
class AudioSourceSurvivalTest : public testing::Test {
protected:
    void SetUp() override {
        GameManager::UseStore(&store);
        GameManager::SetSoundLevel(1);
        world = std::make_unique<engine::World>();
        world->AddSubsystem<engine::AudioDevice>(engine::AudioDevice::Settings{engine::AudioDevice::Output::Silent, {}});
        world->Scenes().Register(0, "Race", [](engine::World& w) {
            w.CreateObject("GameAudioSource")->AddComponent<GameAudioSource>();
            w.CreateObject("Road");
        });
    }
    void TearDown() override {
        world.reset();
        GameManager::UseStore(nullptr);
    }

    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;
};

TEST_F(AudioSourceSurvivalTest, ReloadsKeepOneSourceAndOneFilledRegistry) {
    world->LoadSceneNow(0);
    world->RunFrames(1);
    GameAudioSource* first = GameAudioSource::instance;
    ASSERT_NE(first, nullptr);
    engine::AudioSource* source = first->audioSource.Get();
    ASSERT_NE(source, nullptr);
    const auto victory = AudioManager::audioClips.at(AudioClipName::Victory);
    ASSERT_NE(victory, nullptr);

    for (int reload = 0; reload < 3; ++reload) {
        world->Scenes().ReloadActiveScene();
        world->RunFrames(2);
    }
    EXPECT_EQ(world->Scenes().LoadCount(), 4);
    EXPECT_EQ(world->FindObjectsOfType<GameAudioSource>().size(), 1u);
    EXPECT_EQ(GameAudioSource::instance, first);
    EXPECT_EQ(AudioManager::audioSource.Get(), source);
    EXPECT_EQ(AudioManager::audioClips.size(), 8u);
    EXPECT_EQ(AudioManager::audioClips.at(AudioClipName::Victory), victory) << "filled once, not again";

    AudioManager::Play(AudioClipName::Victory);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

TEST_F(AudioSourceSurvivalTest, ANewRunStartsWithAFreshRegistry) {
    world->LoadSceneNow(0);
    world->RunFrames(1);
    world.reset();
    EXPECT_EQ(GameAudioSource::instance, nullptr);
    EXPECT_TRUE(AudioManager::audioClips.empty());
    EXPECT_FALSE(AudioManager::audioSource);

    SetUp();
    world->LoadSceneNow(0);
    world->RunFrames(1);
    ASSERT_NE(GameAudioSource::instance, nullptr);
    EXPECT_EQ(AudioManager::audioClips.size(), 8u);
    EXPECT_EQ(AudioManager::audioSource.Get(), GameAudioSource::instance->audioSource.Get());
}

}  // namespace
}  // namespace game
