#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/ui/NitroScreen.h"
#include "tests/game/vehicle/FinishScene.h"

namespace game::test {
namespace {

// The finish of a won race: the slow motion with the tap gauge, the push, the effects.
class FinishNitroTest : public FinishScene {
protected:
    NitroScreen& nitro() { return *TheRace().nitro.Get(); }
    void WinAt(float kmh) {
        Load();
        Launch(kmh);
        ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Victory; }, 5.0f));
    }
    bool SlowMotionOn() { return TheRace().isNitroOnline; }
    int Flames() {
        int n = 0;
        for (const auto& h : car().effects.fireParticleEmission) n += h.Enabled() ? 1 : 0;
        return n;
    }
    float ForwardSpeed() { return car().carBody->Velocity().z; }
};

TEST_F(FinishNitroTest, SlowMotionRunsTheTimeScaleBackToOneAndKeepsTheFixedStep) {
    WinAt(120.0f);
    ASSERT_TRUE(RunUntil([this] { return SlowMotionOn(); }, 1.0f));
    EXPECT_TRUE(Shown(TheRace().readouts->nitroPanel));
    EXPECT_FLOAT_EQ(world->clock().fixedDeltaTime, 0.02f);
    // A fifth of a real second in, the game still crawls.
    RunSeconds(0.2f);
    EXPECT_LT(world->clock().timeScale, 0.1f);
    int frames = 0;
    float previous = world->clock().timeScale;
    while (SlowMotionOn() && frames < 3000) {
        Frame();
        ++frames;
        if (SlowMotionOn()) {
            EXPECT_GE(world->clock().timeScale, previous);
            previous = world->clock().timeScale;
        }
    }
    ASSERT_FALSE(SlowMotionOn());
    // The tween runs in the time it scales, so its one second lasts more than two real ones.
    EXPECT_GT(frames * kFrame, 2.0f);
    EXPECT_FLOAT_EQ(world->clock().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(world->clock().fixedDeltaTime, 0.02f);
    EXPECT_FALSE(Shown(TheRace().readouts->nitroPanel));
    EXPECT_FLOAT_EQ(camera().fieldOfView, 86.0f);
}

TEST_F(FinishNitroTest, TheFixedStepFollowsTheTimeScaleAtTheStartOfTheSlowMotion) {
    Load();
    world->clock().timeScale = 0.5f;
    nitro().SlowMotion(1.0f);
    EXPECT_FLOAT_EQ(world->clock().fixedDeltaTime, 0.01f);
    ASSERT_TRUE(RunUntil([this] { return !SlowMotionOn(); }, 60.0f));
    EXPECT_FLOAT_EQ(world->clock().fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(world->clock().timeScale, 1.0f);
}

TEST_F(FinishNitroTest, TapsRaiseTheGaugeAndThePushFollowsIt) {
    struct Case {
        int framesPerTap;  // 0: no taps
        float pushAtLeast;
        float pushAtMost;
    };
    for (const Case c : {Case{0, 4999.0f, 5001.0f}, Case{1, 8000.0f, 8101.0f}}) {
        SCOPED_TRACE(c.framesPerTap);
        // No prize line to reach during the slow motion: it would hide the panel early.
        lines.clear();
        WinAt(120.0f);
        ASSERT_TRUE(RunUntil([this] { return SlowMotionOn(); }, 1.0f));
        int frames = 0;
        const glm::vec2 tapAt = *nitro().NitroTapScreenPoint();
        float before = 0.0f;
        while (SlowMotionOn() && frames < 3000) {
            before = ForwardSpeed();
            if (c.framesPerTap > 0 && frames % c.framesPerTap == 0) {
                input->PointerDown(tapAt);
                input->PointerUp(tapAt);
            }
            Frame();
            ++frames;
        }
        ASSERT_FALSE(SlowMotionOn());
        EXPECT_EQ(nitro().nitroGauge.lastNitroTapCount, c.framesPerTap > 0 ? frames : 0);
        // The push is an impulse along the car's nose: speed gained × mass.
        const float impulse = (ForwardSpeed() - before) * car().carBody->Mass();
        EXPECT_GT(impulse, c.pushAtLeast - 300.0f);
        EXPECT_LT(impulse, c.pushAtMost + 300.0f);
        EXPECT_FALSE(car().isLevelFinish);
    }
}

TEST_F(FinishNitroTest, APushOnACarAlreadyAtRestPaysNoSecondPrize) {
    WinAt(120.0f);
    ASSERT_TRUE(RunUntil([this] { return SlowMotionOn(); }, 1.0f));
    // Brought to rest during the slow motion: paid, frozen, the result routine started.
    car().carBody->SetVelocity(glm::vec3(0.0f));
    Frame();
    ASSERT_TRUE(car().isLevelFinish);
    const int prize = car().levelMoney;
    ASSERT_TRUE(RunUntil([this] { return !SlowMotionOn(); }, 60.0f));
    ASSERT_FALSE(car().isLevelFinish);
    RunSeconds(4.0f);
    EXPECT_TRUE(car().isLevelFinish);
    EXPECT_EQ(car().levelMoney, prize);
    EXPECT_EQ(EventsNamed("user_finalResults"), 1);
}

TEST_F(FinishNitroTest, TheWinLightsTheFlamesAndTheBackLightsUntilTheCarStands) {
    WinAt(120.0f);
    EXPECT_EQ(Flames(), 9);
    for (const auto& light : car().effects.trailController->backLights) EXPECT_TRUE(light->ActiveSelf());
    for (const auto& s : car().effects.egzosParticles) EXPECT_TRUE(s->IsPlaying());
    for (const auto& s : car().effects.smokeParticles) EXPECT_TRUE(s->IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return car().isLevelFinish; }, 120.0f));
    EXPECT_EQ(Flames(), 0);
    for (const auto& s : car().effects.trailController->mytrailspawners) EXPECT_FALSE(s->myTrailer->emitting);
}

}  // namespace
}  // namespace game::test
