/*
 * Steps the engine sound frame by frame and checks the pitch and volume it leaves on a Voice.
 * FrameStep takes the sound switch, a State kept between frames, the Inputs of this frame and the
 * Voice to change. State holds the pitch target, the rate at which the voice follows it and the
 * factor used while shifting, so results depend on earlier frames as well as on the inputs. Many
 * tests therefore run a fixed number of frames at 60 per second and compare where the values
 * settle.
 */
#include "game/vehicle/EngineSound.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gear 2 of a car whose band runs 30–90 km/h, default top pitch, engine running.
EngineSound::Inputs SecondGear(float kmh) {
    EngineSound::Inputs in;
    in.gear = 2;
    in.kmh = kmh;
    in.bandLowKmh = 30.0f;
    in.bandHighKmh = 90.0f;
    in.topPitch = 3.5f;
    in.running = true;
    in.idleAllowed = true;
    in.engineInput = 0.8f;
    in.verticalInput = 0.8f;
    in.dt = kFrame;
    return in;
}

// The follow rate starts at 5, its value inside the band, so a test begins as if the car had been
// in its gear's band for a while.
EngineSound::State AfterSetUp() {
    EngineSound::State s;
    s.speedLerpSound = 5.0f;
    return s;
}

struct TargetCase {
    const char* name;
    float kmh;
    float pitchTarget;
    float followRate;
};

class EngineSoundTarget : public ::testing::TestWithParam<TargetCase> {};

// Inside the band the target is top pitch x speed / top of band, so 60 of 90 km/h gives 3.5 x 60 /
// 90 = 2.333. Above the band it stops at 3.5. Below it the target is a flat 0.85 and the rate
// drops to 0.5, while the lower edge itself still counts as inside. In one frame at rate 5 the
// voice goes from 1 to 1 + 1.333 x 5 / 60 = 1.111.
TEST_P(EngineSoundTarget, PitchTargetAndFollowRateFollowTheBand) {
    const TargetCase& c = GetParam();
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{0.0f, 1.0f};
    EngineSound::FrameStep(true, state, SecondGear(c.kmh), voice);
    EXPECT_NEAR(state.pitchAUD, c.pitchTarget, 1e-3f);
    EXPECT_NEAR(state.speedLerpSound, c.followRate, 1e-4f);
    // The source moves towards the target at the follow rate, from where it was.
    EXPECT_NEAR(voice.pitch, 1.0f + (c.pitchTarget - 1.0f) * kFrame * c.followRate, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(SecondGear, EngineSoundTarget,
                         ::testing::Values(TargetCase{"InsideTheBand", 60.0f, 3.5f * 60.0f / 90.0f, 5.0f},
                                           TargetCase{"BelowTheBand", 20.0f, 0.85f, 0.5f},
                                           TargetCase{"AtTheRedLine", 120.0f, 3.5f, 5.0f},
                                           TargetCase{"AtTheBottom", 30.0f, 3.5f * 30.0f / 90.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rate falls to 0.5 in a single frame below the band but climbs back gradually, covering 1/60
// of the remaining gap to 5 per frame. After 60 frames that is about 0.5 + 4.5 x 0.635 = 3.36.
TEST(EngineSound, FollowRateRecoversTowardsFiveOnceBackInTheBand) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{0.0f, 1.0f};
    EngineSound::FrameStep(true, state, SecondGear(20.0f), voice);
    ASSERT_FLOAT_EQ(state.speedLerpSound, 0.5f);
    float previous = state.speedLerpSound;
    for (int i = 0; i < 60; ++i) {
        EngineSound::FrameStep(true, state, SecondGear(60.0f), voice);
        EXPECT_GT(state.speedLerpSound, previous);
        previous = state.speedLerpSound;
    }
    // One second of lerp at rate dt covers about 1 - (1 - 1/60)^60 of the way.
    EXPECT_NEAR(state.speedLerpSound, 0.5f + 4.5f * 0.635f, 0.05f);
    for (int i = 0; i < 600; ++i) EngineSound::FrameStep(true, state, SecondGear(60.0f), voice);
    // It stops short: the recovery ends once it passes 4.9.
    EXPECT_GE(state.speedLerpSound, 4.9f);
    EXPECT_LT(state.speedLerpSound, 5.0f);
}

// While shifting, the factor moves from 1 towards 0.75 at 0.6 x dt per call, and the target pitch
// is multiplied by it: 0.75 x 2.333 = 1.75 after ten seconds. The first call after the shift puts
// the factor straight back to 1.
TEST(EngineSound, ShiftLowersTheTargetAsTheFactorSinks) {
    EngineSound::State state = AfterSetUp();
    state.engineSoundFactor = 1.0f;
    EngineSound::Voice voice{0.8f, 2.0f};
    EngineSound::Inputs in = SecondGear(60.0f);
    in.shifting = true;
    EngineSound::Sounds(state, in, voice);
    EXPECT_NEAR(state.engineSoundFactor, 1.0f - 0.25f * kFrame * 0.6f, 1e-6f);
    for (int i = 0; i < 600; ++i) EngineSound::Sounds(state, in, voice);
    EXPECT_NEAR(state.engineSoundFactor, 0.75f, 0.01f);
    EXPECT_NEAR(state.pitchAUD, 0.75f * 3.5f * 60.0f / 90.0f, 0.02f);
    in.shifting = false;
    EngineSound::Sounds(state, in, voice);
    EXPECT_FLOAT_EQ(state.engineSoundFactor, 1.0f);
}

// At a throttle of 0.8 the pitch settles 0.8 of the way from 0.85 to 2.45, which is 2.13. The band
// and the road speed play no part.
TEST(EngineSound, NeutralWithTheEngineRunningFollowsTheThrottle) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{0.5f, 1.0f};
    EngineSound::Inputs in = SecondGear(60.0f);
    in.gear = 0;
    const float pitchTargetBefore = state.pitchAUD;
    for (int i = 0; i < 300; ++i) EngineSound::FrameStep(true, state, in, voice);
    EXPECT_NEAR(voice.pitch, 0.85f + 0.8f * (2.45f - 0.85f), 1e-3f);
    // Neutral leaves the gear target alone.
    EXPECT_FLOAT_EQ(state.pitchAUD, pitchTargetBefore);
}

// The volume moves to engineInput and stays there, but not below 0.35, so an input of 0.1 settles
// at 0.35.
TEST(EngineSound, RunningVolumeSettlesOnTheThrottleInsteadOfRestartingAtFull) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{1.0f, 1.0f};
    for (int i = 0; i < 120; ++i) EngineSound::FrameStep(true, state, SecondGear(60.0f), voice);
    EXPECT_NEAR(voice.volume, 0.8f, 1e-3f);
    EngineSound::Inputs quiet = SecondGear(60.0f);
    quiet.engineInput = 0.1f;  // held up by the floor
    for (int i = 0; i < 120; ++i) EngineSound::FrameStep(true, state, quiet, voice);
    EXPECT_NEAR(voice.volume, 0.35f, 1e-3f);
}

TEST(EngineSound, EngineOffIdlesOrDiesAway) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Inputs idle = SecondGear(0.0f);
    idle.gear = 0;
    idle.running = false;
    EngineSound::Voice voice{0.0f, 2.0f};
    EngineSound::FrameStep(true, state, idle, voice);
    EXPECT_FLOAT_EQ(voice.volume, 1.0f);
    for (int i = 0; i < 1200; ++i) EngineSound::FrameStep(true, state, idle, voice);
    EXPECT_NEAR(voice.pitch, 0.7f, 1e-3f);

    // After the finish or an explosion: no idle either, the sound fades over several frames.
    EngineSound::Inputs dead = idle;
    dead.idleAllowed = false;
    float volume = voice.volume;
    for (int i = 0; i < 30; ++i) {
        EngineSound::FrameStep(true, state, dead, voice);
        EXPECT_LT(voice.volume, volume);
        EXPECT_GT(voice.volume, 0.0f);
        volume = voice.volume;
    }
    EXPECT_NEAR(voice.volume, 1.0f - 0.393f, 0.01f);
}

// With the switch off the volume drops to 0 in one frame, without a fade. The target also stays at
// its initial 1.0, although 60 km/h would have set it to 2.333.
TEST(EngineSound, SoundOffSilencesWithoutMovingThePitch) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{0.7f, 1.6f};
    EngineSound::FrameStep(false, state, SecondGear(60.0f), voice);
    EXPECT_FLOAT_EQ(voice.volume, 0.0f);
    EXPECT_FLOAT_EQ(voice.pitch, 1.6f);
    EXPECT_FLOAT_EQ(state.pitchAUD, 1.0f);
}

TEST(EngineSound, CarWithoutAClipKeepsItsTargetsButTouchesNoSource) {
    EngineSound::State state = AfterSetUp();
    EngineSound::Voice voice{0.3f, 1.2f};
    EngineSound::Inputs in = SecondGear(60.0f);
    in.hasClip = false;
    EngineSound::FrameStep(true, state, in, voice);
    EXPECT_NEAR(state.pitchAUD, 2.333f, 1e-3f);
    EXPECT_FLOAT_EQ(voice.volume, 0.3f);
    EXPECT_FLOAT_EQ(voice.pitch, 1.2f);
}

}  // namespace
}  // namespace game
