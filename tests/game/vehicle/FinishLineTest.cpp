/*
 * Drives a car through the finish of a race and over the row of prize lines behind it, checking
 * the outcome, the payout, the effects and the camera. Most tests call Load to build the scene,
 * then Launch the car and run frames until a state is reached; others call OnTriggerEnter directly
 * to choose exactly what is touched and in which state. The race state links the steps: the finish
 * turns Normal into Victory or Failed, and prize lines count after a Victory. The prize is paid
 * when the winning car comes to rest, from the speed at the finish and the last line counted.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/profile/Haptics.h"
#include "game/profile/SoundClips.h"
#include "tests/game/vehicle/FinishScene.h"

namespace game::test {
namespace {

class FinishLineTest : public FinishScene {
protected:
    // The object must carry a Collider, because the component is dereferenced at once.
    engine::Collider& Volume(engine::GameObject& o) { return *o.GetComponent<engine::Collider>(); }

    // True needs at least one particle system with the finish tag and all such systems playing.
    // False therefore means that one of them is still or that none exists, not that all are still.
    bool FinishConfettiPlaying() {
        bool any = false;
        for (auto* c : finish().GetComponentsInChildren<engine::ParticleSystem>()) {
            if (!c->gameObject().CompareTag(FinishXlines::kFinishConfettiTag)) continue;
            if (!c->IsPlaying()) return false;
            any = true;
        }
        return any;
    }
};

TEST_F(FinishLineTest, FirstAcrossWinsCutsTheEngineAndBurstsTheConfetti) {
    Load();
    ASSERT_FALSE(FinishConfettiPlaying());
    // 120 is the launch speed in km/h, and five seconds is the limit for reaching the line. If the
    // finish never registers, the assertion fails instead of the loop running on.
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state != GameState::Normal; }, 5.0f));

    EXPECT_EQ(TheRace().state, GameState::Victory);
    EXPECT_EQ(TheProfile().LevelStatus(), 1);
    EXPECT_EQ(TheProfile().Tutorial(), 1);
    EXPECT_EQ(level().finishSiralamasi, std::vector<std::string>{"You"});
    EXPECT_EQ(TheRace().playerFinishIndex, 0);
    EXPECT_TRUE(TheRace().isPlayerFinishLine);
    // Neutral and air drag take a little off on the way; the speed at the line is kept whole.
    EXPECT_GT(car().lastKmh, 90);
    EXPECT_LE(car().lastKmh, 120);
    EXPECT_FALSE(car().theEngineIsRunning);
    EXPECT_FALSE(car().enableEngineSound);
    for (const auto& wheel : car().wheelPhysicsList) EXPECT_EQ(wheel->MotorTorque(), 0.0f);
    EXPECT_TRUE(FinishConfettiPlaying());
    // The win moved the level on at once, before any payout.
    EXPECT_EQ(TheProfile().Level(), 2);
    EXPECT_EQ(EventsNamed("LevelCompleted"), 1);
    // Nothing is paid while the car still rolls.
    EXPECT_EQ(car().levelMoney, 0);
    EXPECT_FALSE(car().isLevelFinish);
}

// The finish pops with its confetti, at the volume the sound setting asks for from the start.
TEST_F(FinishLineTest, TheFinishConfettiPopsAtTheVolumeOfTheSoundSetting) {
    RegisterSoundClips(*world);  // as the game does before its first scene
    for (const int sound : {1, 0}) {
        SCOPED_TRACE("sound " + std::to_string(sound));
        TheProfile().SetSoundLevel(sound);
        Load();
        std::vector<engine::AudioSource*> pops;
        for (auto* s : finish().GetComponentsInChildren<engine::AudioSource>()) {
            if (s->gameObject().CompareTag(FinishXlines::kFinishConfettiTag)) pops.push_back(s);
        }
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0]->volume(), sound == 1 ? FinishXlines::kConfettiVolume : 0.0f);
        ASSERT_NE(pops[0]->clip(), nullptr);
        // Checked before the launch so that the check after the win proves the finish started the
        // sound.
        EXPECT_FALSE(pops[0]->isPlaying());
        Launch(120.0f);
        ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Victory; }, 5.0f));
        EXPECT_TRUE(pops[0]->isPlaying());
    }
}

TEST_F(FinishLineTest, SecondAcrossLosesAndIsBrakedToAHalt) {
    Load();
    // The rival is entered before the launch, so the player takes index 1 and the race ends as
    // Failed.
    RivalFinished();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state != GameState::Normal; }, 5.0f));

    EXPECT_EQ(TheRace().state, GameState::Failed);
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    EXPECT_EQ(TheRace().playerFinishIndex, 1);
    EXPECT_TRUE(TheRace().isPlayerFinishLine);
    EXPECT_EQ(TheProfile().Level(), 1);
    EXPECT_EQ(EventsNamed("LevelFailed"), 1);
    for (const auto& wheel : car().wheelPhysicsList) {
        EXPECT_EQ(wheel->BrakeTorque(), 1000.0f);
        EXPECT_EQ(wheel->MotorTorque(), 0.0f);
    }
    EXPECT_FALSE(FinishConfettiPlaying());

    RunSeconds(1.6f);
    EXPECT_LT(car().KMh, 1.0f);
    // A loss crosses prize lines without counting them and is never paid.
    for (size_t i = 0; i < PrizeLineCount(); ++i) EXPECT_FALSE(prizeLine(i).isTriggered);
    EXPECT_FALSE(car().lastFinishCollider);
    EXPECT_EQ(car().levelMoney, 0);
}

// The finish volume is touched by hand in each state other than Normal, and the ranking, the
// finish flag and the level must stay as they were loaded. The state is set after Load so that
// loading cannot overwrite it.
TEST_F(FinishLineTest, TheFinishOutsideARunningRaceChangesNothing) {
    for (const GameState state : {GameState::BeforeStart, GameState::Failed, GameState::Victory}) {
        SCOPED_TRACE(static_cast<int>(state));
        Load();
        TheRace().state = state;
        car().OnTriggerEnter(Volume(finish()));
        EXPECT_EQ(TheRace().state, state);
        EXPECT_TRUE(level().finishSiralamasi.empty());
        EXPECT_FALSE(TheRace().isPlayerFinishLine);
        EXPECT_EQ(TheProfile().Level(), 1);
    }
}

// Prize lines as the car touches them, by index into the strip's five (x1..x5).
struct CrossingCase {
    const char* name;
    GameState state;
    std::vector<size_t> touched;
    int expectedMultiplier;  // of lastFinishCollider; 0 = none
    int expectedBuzzes;
};

TEST_F(FinishLineTest, TheLastLineCrossedAfterAWinHoldsTheMultiplier) {
    const CrossingCase cases[] = {
        {"in coasting order", GameState::Victory, {0, 1, 2}, 3, 3},
        {"only the first", GameState::Victory, {0}, 1, 1},
        {"a line touched again counts once", GameState::Victory, {0, 1, 1, 0}, 2, 2},
        {"stopped short of the row", GameState::Victory, {}, 0, 0},
        {"the whole row", GameState::Victory, {0, 1, 2, 3, 4}, 5, 5},
        {"lines in a lost race", GameState::Failed, {0, 1}, 0, 0},
        {"lines before the finish decides", GameState::Normal, {0}, 0, 0},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        std::vector<int> buzzes;
        // The recording motor refers to the local buzzes vector, so the previous motor has to be
        // put back before this round ends and the vector is destroyed.
        const Haptics::Motor previous = TheSession().haptics.UseMotor([&buzzes](int ms) { buzzes.push_back(ms); });
        TheRace().state = c.state;
        for (size_t i : c.touched) car().OnTriggerEnter(Volume(prizeLine(i).gameObject()));
        TheSession().haptics.UseMotor(previous);

        const FinishXlines* last = car().lastFinishCollider.Get();
        EXPECT_EQ(last ? last->carpanMiktari : 0, c.expectedMultiplier);
        EXPECT_EQ(static_cast<int>(buzzes.size()), c.expectedBuzzes);
        // all_of is true for an empty list, so it is the count above that catches missing buzzes.
        EXPECT_TRUE(std::all_of(buzzes.begin(), buzzes.end(), [](int ms) { return ms == 150; }));
        for (size_t i = 0; i < PrizeLineCount(); ++i) {
            const bool counted = prizeLine(i).isTriggered;
            EXPECT_EQ(prizeLine(i).confetti1->IsPlaying(), counted) << "line " << i;
            EXPECT_EQ(prizeLine(i).confetti2->IsPlaying(), counted) << "line " << i;
        }
    }
}

TEST_F(FinishLineTest, AWinnerCoastsOverTheRowAndIsPaidForTheFarthestLine) {
    Load();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return car().isLevelFinish; }, 60.0f)) << "still rolling at " << car().KMh;

    // The lines counted are the ones the car reached: a run from the first, none skipped.
    size_t counted = 0;
    while (counted < PrizeLineCount() && prizeLine(counted).isTriggered) ++counted;
    for (size_t i = counted; i < PrizeLineCount(); ++i) EXPECT_FALSE(prizeLine(i).isTriggered) << "line " << i;
    ASSERT_GT(counted, 0u) << "the car stopped before the first prize line";
    EXPECT_LT(counted, PrizeLineCount()) << "the car rolled past the whole row";
    const FinishXlines& farthest = prizeLine(counted - 1);
    EXPECT_EQ(car().lastFinishCollider.Get(), &farthest);
    EXPECT_EQ(car().lastMultiplier, farthest.carpanMiktari);
    // Integer division comes first, so 118 km/h on the third line pays 118 / 10 * 3 = 33, not 35.
    // The result is held between 10 and 999999.
    EXPECT_EQ(car().levelMoney, std::clamp(car().lastKmh / 10 * farthest.carpanMiktari, 10, 999999));
    const float restZ = car().transform().Position().z;
    // The line triggers on contact between volumes, so the car's own position may still be up to 3
    // units short of it. It must also be short of the next line, which was not counted.
    EXPECT_GT(restZ, farthest.transform().Position().z - 3.0f);
    // The EXPECT_LT above does not end the test on failure, so this condition keeps the index
    // valid when the whole row was counted.
    if (counted < PrizeLineCount()) {
        EXPECT_LT(restZ, prizeLine(counted).transform().Position().z);
    }

    // At rest it is frozen where it stopped.
    EXPECT_LE(car().KMh, 2.0f);
    // Forces do not move a kinematic body, so the extra second below must leave the position
    // unchanged.
    EXPECT_TRUE(car().carBody->IsKinematic());
    RunSeconds(1.0f);
    EXPECT_NEAR(car().transform().Position().z, restZ, 0.01f);
}

// The sideways check works for a cannon on either side: one at +3 from the line's centre with a
// mean velocity of -2 gives -6, and the mirrored one gives -6 too. The drift along the road must
// stay under half the upward speed.
TEST_F(FinishLineTest, ConfettiCannonsFireUpAndTowardsTheRoadsMiddle) {
    Load();
    FinishXlines& line = prizeLine(0);
    line.Burst();
    Frame(3);
    for (engine::ParticleSystem* cannon : {line.confetti1.Get(), line.confetti2.Get()}) {
        // This must hold before the mean is taken, since the sum is divided by the particle count.
        ASSERT_GT(cannon->ParticleCount(), 0);
        const float side = cannon->transform().Position().x - line.transform().Position().x;
        glm::vec3 mean{0.0f};
        for (const engine::Particle& p : cannon->Particles()) mean += p.velocity;
        mean /= static_cast<float>(cannon->ParticleCount());
        EXPECT_GT(mean.y, 5.0f) << cannon->gameObject().Name();
        EXPECT_LT(mean.x * side, 0.0f) << cannon->gameObject().Name();
        EXPECT_LT(std::fabs(mean.z), 0.5f * mean.y) << cannon->gameObject().Name();
    }
}

void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Follow speed and offset are set in the same frame as the win, while the field of view is given
// 0.2 s to reach 80. Coming to rest starts a second, slower change: the follow speed drops to 3 at
// once and the view narrows to 75 within 3.6 s.
TEST_F(FinishLineTest, TheCameraSwingsInAtTheWinAndEasesOutAtRest) {
    Load();
    engine::GameObject* sun = chase().directionalLight.Get();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Victory; }, 5.0f));
    EXPECT_EQ(chase().followSpeed, 10.0f);
    ExpectVec3(chase().offset, {2.2f, 1.4f, -4.0f});
    // The sun rides with the camera from here on.
    EXPECT_EQ(sun->transform().Parent(), &camera().transform());
    RunSeconds(0.2f);
    EXPECT_NEAR(camera().fieldOfView, 80.0f, 1e-3f);

    ASSERT_TRUE(RunUntil([this] { return car().isLevelFinish; }, 60.0f));
    EXPECT_EQ(chase().followSpeed, 3.0f);
    EXPECT_EQ(chase().lookSpeed, 5.0f);
    RunSeconds(3.6f);
    EXPECT_NEAR(camera().fieldOfView, 75.0f, 1e-3f);
}

TEST_F(FinishLineTest, TheLosersCameraPullsUpBesideTheCar) {
    Load();
    RivalFinished();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Failed; }, 5.0f));
    // Offset and field of view are compared after 1.6 s, once the move has had time to finish.
    RunSeconds(1.6f);
    ExpectVec3(chase().offset, {3.5f, 3.0f, 3.5f});
    EXPECT_NEAR(camera().fieldOfView, 60.0f, 1e-3f);
}

// Touching a line while isNitroOnline is set hides the panel and sets follow speed, offset and
// field of view at once, with no frames run in between.
TEST_F(FinishLineTest, APrizeLineDuringTheFinishNitroEndsItsPanelAndTakesItsCamera) {
    Load();
    engine::GameObject* nitro = world->CreateObject("NitroPanel", &hud().transform());
    hud().Readouts()->nitroPanel = nitro;
    TheRace().state = GameState::Victory;
    TheRace().isNitroOnline = true;
    car().OnTriggerEnter(Volume(prizeLine(0).gameObject()));
    EXPECT_FALSE(nitro->ActiveInHierarchy());
    EXPECT_EQ(chase().followSpeed, 1.0f);
    ExpectVec3(chase().offset, {2.0f, 6.0f, -6.0f});
    EXPECT_EQ(camera().fieldOfView, 86.0f);

    // Without the slow motion a line leaves the camera alone.
    TheRace().isNitroOnline = false;
    // Set to 3 so that an unchanged value can be told from the 1 that the first line applied. The
    // second line is used because the first has already been counted and would be ignored.
    chase().followSpeed = 3.0f;
    car().OnTriggerEnter(Volume(prizeLine(1).gameObject()));
    EXPECT_EQ(chase().followSpeed, 3.0f);
    EXPECT_TRUE(prizeLine(1).isTriggered);
}

}  // namespace
}  // namespace game::test
