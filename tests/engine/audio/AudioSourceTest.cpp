/*
 * Drives AudioSource components through a World whose AudioDevice is opened with silent output,
 * and compares what the sources report with what the device's backend holds for their voices. The
 * fixture supplies the world, the device and two clips; a test makes sources, runs fixed-length
 * frames and reads back times, gains, positions and voice counts. Expected times therefore follow
 * from the number of frames run, not from the wall clock. Play state and gain are mostly checked
 * right after the call, while positions and destruction are checked after a tick.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// At this step a quarter of a second is 15 frames and 0.1 s is 6.
constexpr float kFrame = 1.0f / 60.0f;

// A headless world with a silent device, the way tests and headless races run.
class AudioSourceTest : public ::testing::Test {
protected:
    // The world member must stay declared before device: members are built in declaration order,
    // and this initialiser already calls into the world.
    AudioSourceTest()
        : device(world.AddSubsystem<AudioDevice>(AudioDevice::Settings{AudioDevice::Output::Silent, ""})) {}

    // Settings come in by value, so a test can go on changing its own copy and make a second,
    // different source from it.
    AudioSource* MakeSource(AudioSource::Settings settings = {}, Transform* parent = nullptr) {
        return world.CreateObject("source", parent)->AddComponent<AudioSource>(std::move(settings));
    }
    // Chosen when a clip is passed first; a call with no arguments can only mean the overload
    // above, which leaves the source without a clip.
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        AudioSource::Settings settings;
        settings.clip = std::move(clip);
        settings.loop = loop;
        return MakeSource(std::move(settings));
    }
    // Rounds to the nearest whole frame, because the float quotient can land just under an integer
    // and truncation would then lose a frame. 0.35 s gives 21 frames, 0.15 s gives 9.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
    // A voice the backend does not know fails the test but still yields a default object, so the
    // caller's field access never goes through null and the rest of the test can run.
    const VoiceParams& ParamsOf(VoiceId voice) {
        const VoiceParams* p = device.Backend().Params(voice);
        EXPECT_NE(p, nullptr);
        static const VoiceParams kNone;
        return p ? *p : kNone;
    }

    World world;
    AudioDevice& device;
    // The two lengths matter to the tests: this one lasts 60 frames and outlives most waits, while
    // blip is over after 6.
    std::shared_ptr<const AudioClip> second = ClipSynth::Beep(440.0f, 1.0f);
    std::shared_ptr<const AudioClip> blip = ClipSynth::Beep(880.0f, 0.1f);
};

TEST_F(AudioSourceTest, SilentDeviceSaysSo) {
    EXPECT_TRUE(device.IsSilent());
    EXPECT_FALSE(device.BackendName().empty());
}

TEST_F(AudioSourceTest, TimeRunsInRealTimeWhilePlaying) {
    AudioSource* source = MakeSource(second);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    RunSeconds(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    // Slow motion slows the game, not the sound.
    Time::SetTimeScale(0.25f);
    // These 15 frames are only 0.0625 s of scaled time. Expecting 0.5 rather than 0.3125 shows
    // that the clip ignores the time scale.
    RunSeconds(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndPlayResumesOrRestarts) {
    AudioSource* source = MakeSource(second);
    source->Play();
    RunSeconds(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    RunSeconds(0.3f);
    // The second 0.3 s passed while paused and must not be counted.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

    source->Play();  // resumes
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.1f);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);

    source->Play();  // while playing: from the start
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    RunSeconds(0.2f);
    source->Pause();
    // UnPause continues at 0.2, whereas a Play on a source that is already playing goes back to 0.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Frames run after Stop must leave the time at 0, which tells a stopped source from one that
    // was only rewound.
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipStopsAtItsEndUnlessLooping) {
    AudioSource* once = MakeSource(second, /*loop=*/false);
    AudioSource* looped = MakeSource(second, /*loop=*/true);
    once->Play();
    looped->Play();
    RunSeconds(0.9f);
    EXPECT_TRUE(once->isPlaying());
    // 54 + 21 frames make 1.25 s: the one-second clip has ended and rewound to 0, while the loop
    // has wrapped round to 0.25.
    RunSeconds(0.35f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.25f, 1e-3f);

    // Turning looping off lets the loop finish its current pass.
    looped->SetLoop(false);
    // The loop stands at 0.25 with 0.75 s left of its pass, so 0.8 s takes it just past the end.
    RunSeconds(0.8f);
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioSourceTest, PitchAndVolumeChangeAtOnceWhilePlaying) {
    AudioSource* source = MakeSource(second, /*loop=*/true);
    source->Play();
    source->SetPitch(2.0f);
    source->SetVolume(0.4f);
    // No frame has run: the voice already has them.
    EXPECT_FLOAT_EQ(ParamsOf(source->MainVoice()).pitch, 2.0f);
    EXPECT_FLOAT_EQ(ParamsOf(source->MainVoice()).gain, 0.4f);
    RunSeconds(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f) << "pitch 2 plays twice as fast";

    // Out-of-range values are held to what a source can do.
    source->SetVolume(3.0f);
    source->SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.0f);
    // Pitch 0 differs from a pause: the time stands still, yet the source still counts as playing.
    const float heldAt = source->time();
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(source->time(), heldAt) << "pitch 0 stands still";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndGoBackToThePool) {
    AudioSource* source = MakeSource(second, /*loop=*/true);
    source->SetVolume(0.8f);
    source->Play();
    RunSeconds(0.2f);

    // A one-shot's gain is the source's volume times its own scale: 0.8 × 0.5 = 0.4 here, and 0.25
    // once the volume drops to 0.5.
    source->PlayOneShot(blip, 0.5f);
    source->PlayOneShot(blip, 0.0f);  // a muted effect is still played, silently
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_TRUE(source->isPlaying()) << "the clip keeps playing under the one-shots";
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    // One voice for the looping clip and one for each shot, the muted one included.
    EXPECT_EQ(device.Backend().VoiceCount(), 3);
    const std::vector<VoiceId> shots = source->OneShotVoices();
    // An assertion that ends the test, since the lines below index into the list.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0], source->MainVoice());
    EXPECT_FLOAT_EQ(ParamsOf(shots[0]).gain, 0.4f);
    EXPECT_FLOAT_EQ(ParamsOf(shots[1]).gain, 0.0f);
    EXPECT_FALSE(ParamsOf(shots[0]).loop) << "a one-shot plays once even on a looping source";

    // They follow the source's volume while they last.
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(ParamsOf(shots[0]).gain, 0.25f);

    // Nine frames outlast the 0.1 s blips, so their voices are released and only the clip's
    // remains, now at 0.2 + 0.15 s.
    RunSeconds(0.15f);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_EQ(device.Backend().VoiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.35f, 1e-4f);
}

TEST_F(AudioSourceTest, StopEndsTheOneShotsToo) {
    AudioSource* source = MakeSource(second);
    source->Play();
    source->PlayOneShot(second);
    source->PlayOneShot(second);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    // The voices of both one-shots are given back, but one voice stays with the source although
    // nothing is playing.
    EXPECT_EQ(device.Backend().VoiceCount(), 1);
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsAndResumesThem) {
    AudioSource* source = MakeSource(second);
    source->Play();
    source->PlayOneShot(blip);
    source->Pause();
    // Five times the blip's length: a one-shot that kept running during the pause would be long
    // gone.
    RunSeconds(0.5f);
    EXPECT_EQ(source->OneShotsPlaying(), 1) << "paused, not finished";
    // Resumes the held one-shot along with the clip; the 0.15 s that follow are enough for the
    // whole blip.
    source->Play();
    RunSeconds(0.15f);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SharedEffectsSourceNeedsNoClipOfItsOwn) {
    // One source that only ever plays effects, like the game's sound-effect player.
    AudioSource* effects = MakeSource();
    // With no clip this has nothing to start, and it must not get in the way of the one-shots
    // below.
    effects->Play();
    EXPECT_FALSE(effects->isPlaying());
    for (int i = 0; i < 20; ++i) {
        effects->PlayOneShot(blip);
        world.RunFrames(3, kFrame);  // a new blip every 50 ms: never more than two at once
        // Checked in each of the 20 rounds, so voices that were not released after their blip
        // would soon push the count over the limit.
        EXPECT_LE(device.Backend().VoiceCount(), 2);
    }
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsVoices) {
    AudioSource* source = MakeSource(second, /*loop=*/true);
    source->Play();
    source->PlayOneShot(blip);
    EXPECT_EQ(device.Backend().VoiceCount(), 2);
    // The source goes with its object, so from here on only the device is asked.
    world.Destroy(&source->gameObject());
    world.Tick(kFrame);
    EXPECT_EQ(device.Backend().VoiceCount(), 0);
    // The device goes on without it.
    RunSeconds(0.1f);
}

TEST_F(AudioSourceTest, DestroyingJustTheComponentReleasesItsVoices) {
    AudioSource* source = MakeSource(second, /*loop=*/true);
    source->Play();
    // Here the game object stays and only the component goes; its voice must be released all the
    // same.
    world.Destroy(source);
    world.Tick(kFrame);
    EXPECT_EQ(device.Backend().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource::Settings settings;
    settings.clip = second;
    settings.loop = true;
    settings.playOnAwake = true;
    AudioSource* awake = MakeSource(settings);
    // The first source took a copy of the settings, so this change affects only the second.
    settings.playOnAwake = false;
    AudioSource* quiet = MakeSource(settings);
    EXPECT_TRUE(awake->isPlaying()) << "playing from creation";
    EXPECT_FALSE(quiet->isPlaying());

    RunSeconds(0.5f);
    awake->gameObject().SetActive(false);
    EXPECT_FALSE(awake->isPlaying());
    awake->Play();
    EXPECT_FALSE(awake->isPlaying()) << "an inactive source does not play";
    // Becoming active again triggers playOnAwake afresh. The clip starts from 0 and does not pick
    // up at the 0.5 s it had reached, nor does it depend on the Play refused above.
    awake->gameObject().SetActive(true);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FLOAT_EQ(awake->time(), 0.0f);

    // Disabling the component alone, with its object still active, stops the clip and refuses
    // one-shots too.
    awake->SetEnabled(false);
    EXPECT_FALSE(awake->isPlaying());
    awake->PlayOneShot(blip);
    EXPECT_EQ(awake->OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    AudioSource* source = MakeSource(second);
    source->Play();
    RunSeconds(0.2f);
    // Changing the clip does not carry playback over; the new one needs its own Play.
    source->SetClip(blip);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Long enough for the 0.1 s clip only. The old one-second clip would still be playing at this
    // point.
    RunSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying()) << "the new, 0.1 s clip has ended";
}

TEST_F(AudioSourceTest, SetTimeSeeksAndStartsTheNextPlayThere) {
    AudioSource* source = MakeSource(second);
    // Set before any Play, so the source has to remember the position until playback starts.
    source->SetTime(0.6f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.6f, 1e-4f);
    RunSeconds(0.5f);
    EXPECT_FALSE(source->isPlaying()) << "0.6 + 0.5 s is past the end";

    source->Play();
    source->SetTime(0.9f);
    RunSeconds(0.05f);
    EXPECT_NEAR(source->time(), 0.95f, 1e-4f);
    source->SetTime(5.0f);  // past the end: the last sample
    // The last of 44100 samples starts at about 0.99998 s: within the tolerance of 1, yet strictly
    // below it as the next check demands.
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    EXPECT_LT(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, NothingToPlayIsNotAFault) {
    AudioSource* noClip = MakeSource();
    noClip->Play();
    noClip->PlayOneShot(nullptr);
    noClip->SetTime(0.5f);
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_EQ(noClip->OneShotsPlaying(), 0);

    // A clip that exists but has no samples, a separate case from having no clip at all.
    AudioSource* empty = MakeSource(std::make_shared<AudioClip>("empty", 44100, std::vector<float>{}));
    empty->Play();
    RunSeconds(0.1f);
    EXPECT_FALSE(empty->isPlaying());

    // A world without an audio device: sources keep their settings and stay quiet.
    World bare;
    AudioSource* lone = bare.CreateObject("lone")->AddComponent<AudioSource>();
    // The source has a valid clip this time, so it is the absence of a device that keeps it quiet.
    lone->SetClip(second);
    lone->SetVolume(0.3f);
    lone->Play();
    lone->PlayOneShot(blip);
    bare.RunFrames(5, kFrame);
    EXPECT_FALSE(lone->isPlaying());
    // The volume lives in the source itself and can be read back without a voice.
    EXPECT_FLOAT_EQ(lone->volume(), 0.3f);
}

// Moves its object in LateUpdate, as the follow camera does.
class LateMover : public Component {
public:
    // Until a test sets this, each LateUpdate puts the object at the origin.
    glm::vec3 to{0.0f};
    void LateUpdate() override { transform().SetPosition(to); }
};

TEST_F(AudioSourceTest, ListenerFollowsItsTargetAfterLateUpdate) {
    GameObject* camera = world.CreateObject("camera");
    auto* mover = camera->AddComponent<LateMover>();
    // A quarter turn about y carries +z to +x, so the forward check below also fixes +z as the
    // unturned facing.
    camera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    device.SetListenerTarget(&camera->transform());
    EXPECT_EQ(device.ListenerTarget(), &camera->transform());

    mover->to = {3.0f, 2.0f, -7.0f};
    // The object moves during this very tick. A listener read before LateUpdate would lag one
    // frame behind and still be at the origin.
    world.Tick(kFrame);
    const ListenerPose& pose = device.Listener();
    EXPECT_FLOAT_EQ(pose.position.x, 3.0f);
    EXPECT_FLOAT_EQ(pose.position.z, -7.0f);
    // Turned 90° about y: facing +x.
    EXPECT_NEAR(pose.forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(pose.up.y, 1.0f, 1e-5f);

    // Its object goes: the listener stays put and nothing dangles.
    world.Destroy(camera);
    world.Tick(kFrame);
    EXPECT_EQ(device.ListenerTarget(), nullptr);
    // A further tick without a target must keep the last pose and not reset it.
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(device.Listener().position.x, 3.0f);
}

TEST_F(AudioSourceTest, VoicesSitWhereSpatialBlendPutsThem) {
    GameObject* listener = world.CreateObject("listener");
    listener->transform().SetPosition({0.0f, 0.0f, -10.0f});
    device.SetListenerTarget(&listener->transform());
    GameObject* car = world.CreateObject("car");

    struct Case {
        // Weight between the listener's position (0) and the source's (1). For 0.5 that is ((0 +
        // 4) / 2, 0, (-10 + 10) / 2) = (2, 0, 0).
        float blend;
        glm::vec3 expected;  // with the car at (4, 0, 10)
    };
    const std::vector<Case> cases = {
        {1.0f, {4.0f, 0.0f, 10.0f}},   // at the car
        {0.0f, {0.0f, 0.0f, -10.0f}},  // at the listener: heard flat
        {0.5f, {2.0f, 0.0f, 0.0f}},    // half way
    };
    std::vector<AudioSource*> sources;
    for (const Case& c : cases) {
        AudioSource::Settings settings;
        settings.clip = second;
        settings.loop = true;
        settings.spatialBlend = c.blend;
        // Parented to the car, so moving the car moves all three sources.
        sources.push_back(MakeSource(settings, &car->transform()));
        sources.back()->Play();
    }
    // Moved only after Play, so the voices have to pick up the new position during the tick.
    car->transform().SetPosition({4.0f, 0.0f, 10.0f});
    world.Tick(kFrame);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].blend);
        const glm::vec3 at = ParamsOf(sources[i]->MainVoice()).position;
        EXPECT_NEAR(at.x, cases[i].expected.x, 1e-5f);
        EXPECT_NEAR(at.z, cases[i].expected.z, 1e-5f);
    }

    // Every frame, and the one-shots go along.
    sources[0]->PlayOneShot(second);
    car->transform().SetPosition({4.0f, 0.0f, 50.0f});
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(ParamsOf(sources[0]->MainVoice()).position.z, 50.0f);
    EXPECT_FLOAT_EQ(ParamsOf(sources[0]->OneShotVoices().at(0)).position.z, 50.0f);
}

TEST_F(AudioSourceTest, DistancesReachTheVoice) {
    AudioSource::Settings settings;
    settings.clip = second;
    settings.spatialBlend = 1.0f;
    settings.minDistance = 10.0f;
    settings.maxDistance = 200.0f;
    AudioSource* source = MakeSource(settings);
    source->Play();
    EXPECT_FLOAT_EQ(ParamsOf(source->MainVoice()).minDistance, 10.0f);
    EXPECT_FLOAT_EQ(ParamsOf(source->MainVoice()).maxDistance, 200.0f);
    // A far limit inside the near one means no fall-off at all, not a negative range.
    source->SetMaxDistance(5.0f);
    // The limit used is the larger of the two distances: 5 against a near distance of 10 gives 10.
    EXPECT_FLOAT_EQ(ParamsOf(source->MainVoice()).maxDistance, 10.0f);
    EXPECT_FLOAT_EQ(source->dopplerLevel(), 0.0f);
}

TEST_F(AudioSourceTest, MasterVolumeIsTheListenerGain) {
    device.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device.Listener().gain, 0.5f);
    // Master volume is capped at 1, like a source's own volume.
    device.SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
}

}  // namespace
}  // namespace engine
