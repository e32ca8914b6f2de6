/*
 * Checks that the sound-effect source outlives scene reloads but not its world. The registered
 * scene builds a new GameAudioSource at each load, yet the session must keep the first one and its
 * filled registry. Resetting the world and calling SetUp again stands for a new run of the game,
 * which must start empty.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/AudioManager.h"
#include "game/session/GameAudioSource.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

// Scene 0 carries a sound-effect source, as every scene of the game does.
class AudioSourceSurvivalTest : public testing::Test {
protected:
    // Creates the world here rather than in the member's initializer, because one test calls this
    // a second time to get a new world.
    void SetUp() override {
        world = std::make_unique<engine::World>();
        TheProfile().UseStore(&store);
        TheProfile().SetSoundLevel(1);
        world->AddSubsystem<engine::AudioDevice>(
            engine::AudioDevice::Settings{engine::AudioDevice::Output::Silent, {}});
        // The callback runs at each load, so a reload really does produce a second source that has
        // to give way to the kept one.
        world->Scenes().Register(0, "Race", [](engine::World& w) {
            w.CreateObject("GameAudioSource")->AddComponent<GameAudioSource>();
            w.CreateObject("Road");
        });
    }
    // Destroys the world while the store its profile points to still exists.
    void TearDown() override { world.reset(); }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }
    GameAudioSource* Kept() { return TheSession().gameAudioSource.Get(); }

    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;
};

TEST_F(AudioSourceSurvivalTest, ReloadsKeepOneSourceAndOneFilledRegistry) {
    world->LoadSceneNow(0);
    world->RunFrames(1);
    GameAudioSource* first = Kept();
    ASSERT_NE(first, nullptr);
    engine::AudioSource* source = first->audioSource.Get();
    ASSERT_NE(source, nullptr);
    // Taken before the reloads, so the later comparison shows whether the same clip is still
    // registered or the map was filled again.
    const auto victory = TheSession().audio.audioClips.at(AudioClipName::Victory);
    ASSERT_NE(victory, nullptr);

    for (int reload = 0; reload < 3; ++reload) {
        world->Scenes().ReloadActiveScene();
        world->RunFrames(2);
    }
    // One first load plus three reloads.
    EXPECT_EQ(world->Scenes().LoadCount(), 4);
    EXPECT_EQ(world->FindObjectsOfType<GameAudioSource>().size(), 1u);
    EXPECT_EQ(Kept(), first);
    EXPECT_EQ(TheSession().audio.audioSource.Get(), source);
    EXPECT_EQ(TheSession().audio.audioClips.size(), 8u);
    EXPECT_EQ(TheSession().audio.audioClips.at(AudioClipName::Victory), victory) << "filled once, not again";

    TheSession().audio.Play(AudioClipName::Victory);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

TEST_F(AudioSourceSurvivalTest, ANewRunStartsWithAFreshRegistry) {
    world->LoadSceneNow(0);
    world->RunFrames(1);
    ASSERT_EQ(TheSession().audio.audioClips.size(), 8u);
    // The old world goes completely before the next is built, so nothing can be handed over from
    // one to the other.
    world.reset();

    // The next run's world: nothing of the last one's sound effects is left.
    SetUp();
    EXPECT_EQ(Kept(), nullptr);
    EXPECT_TRUE(TheSession().audio.audioClips.empty());
    EXPECT_FALSE(TheSession().audio.audioSource);
    world->LoadSceneNow(0);
    world->RunFrames(1);
    ASSERT_NE(Kept(), nullptr);
    EXPECT_EQ(TheSession().audio.audioClips.size(), 8u);
    // Ties the new registry to the new world's source.
    EXPECT_EQ(TheSession().audio.audioSource.Get(), Kept()->audioSource.Get());
}

}  // namespace
}  // namespace game
