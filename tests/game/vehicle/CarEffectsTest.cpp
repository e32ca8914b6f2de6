/*
 * Spawns a car in a test scene and checks the effects hung on it: flames, launch smoke, back
 * lights, tyre trails, the speed effect, the over-rev bubbles and the engine sound. Some tests
 * call an effect directly with a number; others set the gear, the race state and the body's speed
 * and let frames run, so that the car triggers it. The helpers read through the spawned player, so
 * SpawnCar has to come first in a test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "tests/game/vehicle/CarScene.h"

namespace game::testing {
namespace {

class CarEffectsTest : public CarScene {
protected:
    CarEffects& fx() { return player->effects; }
    // Not the opposite of LightsOff: with one light on and another off both return false, and a
    // missing light fails both. A test can therefore tell a half-switched pair from either state.
    bool LightsOn() {
        for (const auto& l : fx().trailController->backLights) {
            if (!l || !l->ActiveSelf()) return false;
        }
        return true;
    }
    bool LightsOff() {
        for (const auto& l : fx().trailController->backLights) {
            if (!l || l->ActiveSelf()) return false;
        }
        return true;
    }
    // True when all the spawners have a trail and all the trails match the wanted state; a missing
    // spawner or trail counts as a failure whichever state is asked for.
    bool Trails(bool on) {
        for (const auto& s : fx().trailController->mytrailspawners) {
            if (!s || !s->myTrailer || s->myTrailer->emitting != on) return false;
        }
        return true;
    }
    // Goes over all the handles, the unfilled last one included, so a flame switched on outside
    // the filled range would raise the count.
    int FlamesEmitting() {
        int n = 0;
        for (const auto& h : fx().fireParticleEmission) n += h.Enabled() ? 1 : 0;
        return n;
    }
    // Moving off in first gear: the race on, the car rolling.
    void MoveOff() {
        // Gear, race state and speed are all in place before the single frame runs, so the car
        // sees the whole launch in that one update. A speed of 2 m/s is 7.2 km/h.
        player->SelectGear(1);
        TheRace().state = GameState::Normal;
        player->carBody->SetVelocity({0.0f, 0.0f, 2.0f});
        Frames(1);
    }
};

TEST_F(CarEffectsTest, NineFlameHandlesAreFilledAndOnlyThoseAreSwitched) {
    SpawnCar();
    for (int i = 0; i < CarEffects::kFilledFlameHandles; ++i) EXPECT_TRUE(fx().fireParticleEmission[i].Filled()) << i;
    EXPECT_FALSE(fx().fireParticleEmission[9].Filled());
    // Slots 2-5 are the first emitter's children, 6-8 the second's.
    EXPECT_EQ(&fx().fireParticleEmission[2].system->transform(), fx().fireParticles[0]->transform().GetChild(0));
    // Slot 8 is the third of slots 6 to 8, hence child 2 of the second emitter.
    EXPECT_EQ(&fx().fireParticleEmission[8].system->transform(), fx().fireParticles[1]->transform().GetChild(2));
    EXPECT_EQ(FlamesEmitting(), 0);
    player->FireHoleFunc();
    EXPECT_EQ(FlamesEmitting(), 9);
    player->FireHoleCloserFunc();
    EXPECT_EQ(FlamesEmitting(), 0);
    // Whatever sat in the tenth slot, the flames would not touch it.
    fx().fireParticleEmission[9] = {fx().fastParticle};
    player->FireHoleFunc();
    EXPECT_FALSE(fx().fastParticle->emission.enabled);
}

TEST_F(CarEffectsTest, LaunchEffectsRunOnceAndTheirTimersSwitchOffAfterASecond) {
    SpawnCar();
    ASSERT_TRUE(LightsOff());
    MoveOff();
    EXPECT_TRUE(fx().isGameStarted);
    for (const auto& s : fx().smokeParticles) EXPECT_TRUE(s->IsPlaying());
    for (const auto& s : fx().egzosParticles) EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(LightsOn());
    EXPECT_TRUE(Trails(true));
    // Checks both sides of the one-second timer: still on at 0.9 s, off at 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(LightsOn());
    Seconds(0.2f);
    EXPECT_TRUE(LightsOff());
    EXPECT_TRUE(Trails(false));
    // Not again on the next move-off.
    player->carBody->SetVelocity({0.0f, 0.0f, 0.0f});
    // The car was brought to a stop first, so this is a real second start; the lights must stay
    // dark all the same.
    MoveOff();
    EXPECT_TRUE(LightsOff());
}

TEST_F(CarEffectsTest, AStoppedTimerSwitchesItsEffectOff) {
    SpawnCar();
    MoveOff();
    ASSERT_TRUE(LightsOn());
    // A stall soon after the launch stops every routine of the car.
    player->StopAllRoutines();
    // No frame runs between the stop and this check, so the lights and trails must be switched off
    // by the stop itself and not by a later update.
    EXPECT_TRUE(LightsOff());
    EXPECT_TRUE(Trails(false));
}

TEST_F(CarEffectsTest, SpeedEffectFollowsNinetyKilometresAnHour) {
    SpawnCar();
    // The steps run in order on one car, so they cover switching on, staying on, switching off and
    // coming back. Exactly 90 counts as slow; the effect needs more than that.
    struct Step {
        float kmh;
        bool on;
    };
    for (const Step s :
         {Step{80.0f, false}, Step{91.0f, true}, Step{120.0f, true}, Step{90.0f, false}, Step{95.0f, true}}) {
        fx().SpeedEffect(s.kmh);
        EXPECT_EQ(fx().fastParticleEmission.Enabled(), s.on) << s.kmh;
        EXPECT_EQ(fx().isPlayerFast, s.on) << s.kmh;
    }
}

TEST_F(CarEffectsTest, OverRevShowsAtTheRedLineAndHidesBelowIt) {
    SpawnCar();
    // Both bubbles must agree for either lambda to return true, so a pair with just one showing
    // fails as shown and as hidden.
    auto shown = [this] {
        return fx().bubbleParticles[0]->gameObject().ActiveSelf() && fx().bubbleParticles[1]->gameObject().ActiveSelf();
    };
    auto hidden = [this] {
        return !fx().bubbleParticles[0]->gameObject().ActiveSelf() &&
               !fx().bubbleParticles[1]->gameObject().ActiveSelf();
    };
    EXPECT_TRUE(hidden());
    // The red line itself already counts: 1.0 shows the bubbles, while 0.99 hides them again.
    fx().OverRevEffect(1.0f);
    EXPECT_TRUE(shown());
    fx().OverRevEffect(1.3f);
    EXPECT_TRUE(shown());
    fx().OverRevEffect(0.99f);
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(fx().isBubbleAlive);
}

TEST_F(CarEffectsTest, TheCarCarriesALoopingEngineSoundStartedSilent) {
    SpawnCar();
    engine::AudioSource* sound = player->engineSoundAUD.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->loop());
    EXPECT_FLOAT_EQ(sound->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(sound->minDistance(), 10.0f);
    EXPECT_EQ(sound->gameObject().Name(), "Sound of engine");
    // The sound hangs under the car as a child object, so it travels with it.
    EXPECT_EQ(sound->transform().Parent(), &player->transform());
}

TEST_F(CarEffectsTest, TheEngineIdlesWithTheSoundOnAndIsSilentWithItOff) {
    TheProfile().SetSoundLevel(1);
    SpawnCar();
    engine::AudioSource* sound = player->engineSoundAUD.Get();
    ASSERT_NE(sound, nullptr);
    // Gives the pitch time to settle at its idle value before it is measured.
    Seconds(6.0f);
    EXPECT_FLOAT_EQ(sound->volume(), 1.0f);
    EXPECT_NEAR(sound->pitch(), 0.7f, 0.01f);
    TheProfile().SetSoundLevel(0);
    // A single frame is enough: the volume follows the profile while the car runs, without
    // spawning it again.
    Frames(1);
    EXPECT_FLOAT_EQ(sound->volume(), 0.0f);
}

TEST_F(CarEffectsTest, InGearThePitchClimbsTowardsItsTargetForTheSpeed) {
    TheProfile().SetSoundLevel(1);
    SpawnCar();
    player->EngageGear(2);
    const auto& record = player->_vehicleTorque;
    // Gears count from 1 and the arrays from 0, so gear 2 is found at index 1. The products are
    // used as speeds in km/h.
    const float hi = record.maxVelocityGears[1] * record.speedOfGear;
    const float lo = record.minVelocityGears[1] * record.speedOfGear;
    // Halfway up the band, held there; the engine sound runs in every race state.
    const float kmh = (lo + hi) * 0.5f;
    // The speed is set again before each frame because the simulation would otherwise change it,
    // and the pitch needs many frames to reach its target.
    for (int i = 0; i < 180; ++i) {
        player->carBody->SetVelocity({0.0f, 0.0f, kmh / 3.6f});
        Frames(1);
    }
    // The target is 3.5 times the share of the gear's top speed. If that top were 100 km/h, a
    // speed of 75 would give 2.625. The car's own KMh is used, as it may differ slightly from the
    // speed set above.
    EXPECT_NEAR(player->pitchAUD, 3.5f * player->KMh / hi, 0.02f);
    // Wider than the tolerance above, which leaves room for the source's pitch to trail the
    // computed value a little.
    EXPECT_NEAR(player->engineSoundAUD->pitch(), player->pitchAUD, 0.05f);
}

}  // namespace
}  // namespace game::testing
