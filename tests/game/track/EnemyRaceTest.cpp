#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/vehicle/Player.h"
#include "tests/game/track/OpponentScene.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game {
namespace {

using testing::OpponentScene;

// Whole races on the real physics: the shipped map, cars, wheels and finish trigger.
class EnemyRaceTest : public OpponentScene {
protected:
    struct Engine {
        float engineTorque;
        float speedOfGear;
        int numberOfGears;
        float delay;
    };
    static void Tune(Enemy& enemy, const Engine& e) {
        enemy._vehicleTorque.engineTorque = e.engineTorque;
        enemy._vehicleTorque.speedOfGear = e.speedOfGear;
        enemy._vehicleTorque.numberOfGears = e.numberOfGears;
        enemy.timeAutoGearDelayTime = e.delay;
    }
    // Runs the race until every opponent is through or the time is up; returns each one's time.
    std::vector<float> Race(float limitSeconds) {
        TheRace().state = GameState::Normal;
        std::vector<float> times(Opponents().size(), -1.0f);
        gearsAtTheLine.assign(Opponents().size(), 0);
        float t = 0.0f;
        while (t < limitSeconds) {
            Frames(1);
            t += kFrame;
            bool all = true;
            for (size_t i = 0; i < times.size(); ++i) {
                if (times[i] < 0.0f && Opponents()[i]->isCompleteLevel) {
                    times[i] = t;
                    gearsAtTheLine[i] = Opponents()[i]->currentGear;
                }
                all = all && times[i] >= 0.0f;
            }
            if (all) break;
        }
        return times;
    }

    std::vector<int> gearsAtTheLine;
};

TEST_F(EnemyRaceTest, TheStrongerOpponentCrossesFirstAndEveryoneBrakesToAStopPastTheLine) {
    StartLevel(2);
    std::vector<Enemy*> cars = Opponents();
    ASSERT_EQ(cars.size(), 3u);
    Tune(*cars[0], {1.8f, 1.2f, 4, 1.0f});  // weak: short gears, slow shifts
    Tune(*cars[2], {5.0f, 2.0f, 7, 0.1f});  // strong
    const std::vector<float> times = Race(60.0f);
    for (size_t i = 0; i < times.size(); ++i) ASSERT_GT(times[i], 0.0f) << "opponent " << i << " never finished";
    EXPECT_LT(times[2], times[1]);
    EXPECT_LT(times[1], times[0]);
    const std::vector<std::string> expected = {cars[2]->myName, cars[1]->myName, cars[0]->myName};
    EXPECT_EQ(manager->finishSiralamasi, expected);
    EXPECT_TRUE(manager->enemiesInLevel.empty());
    // Real drag-strip times: a 310 m run takes seconds, not a moment and not a minute.
    EXPECT_GT(times[2], 6.0f);
    EXPECT_LT(times[0], 40.0f);
    // The strong car went up its gearbox; nobody went past its own top gear.
    EXPECT_GE(gearsAtTheLine[2], 4);
    EXPECT_LE(gearsAtTheLine[0], 4);

    // Braked and slowed by the tween: at rest about a second after the line.
    Seconds(1.5f);
    for (const Enemy* car : cars) EXPECT_LT(car->KMh, 3.0f) << car->myName;
    // And it stays counted once.
    EXPECT_EQ(manager->finishSiralamasi.size(), 3u);
}

// The fastest an opponent's gearbox can carry it: no torque past its top speed, nor past the
// last key of its top gear's curve.
float TopSpeedItsGearsAllow(const Enemy& car) {
    const EngineRecord& t = car._vehicleTorque;
    const engine::AnimationCurve& top = t.gears[static_cast<size_t>(t.numberOfGears - 1)];
    const float curveEnd = top.Keys().back().time * t.speedOfGear;
    return std::min(static_cast<float>(t.maxVelocityKMh), curveEnd);
}

// With the player standing, each opponent races the whole map, crosses, stops and waits; on an
// early map, a mid one and a seven-gear one. Nothing may push a car past what its gears allow,
// across into another lane, or off its stop once it has come to rest past the line.
TEST_F(EnemyRaceTest, AnOpponentKeepsToItsGearsAndLaneAndStaysAtRestPastTheLine) {
    for (const int level : {2, 26, 41}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel(level);
        const std::vector<Enemy*> cars = Opponents();
        ASSERT_FALSE(cars.empty());
        struct Watch {
            float lane = 0.0f;
            float restHeight = 0.0f;
            float fastest = 0.0f;
            float restedAt = -1.0f;
            float fastestAfterRest = 0.0f;
            float widestFromLane = 0.0f;
            float parkedAt = -1.0f;
        };
        std::vector<Watch> watch(cars.size());
        for (size_t i = 0; i < cars.size(); ++i) {
            watch[i].lane = cars[i]->carBody->Position().x;
            watch[i].restHeight = cars[i]->carBody->Position().y;
        }
        TheRace().state = GameState::Normal;
        const float seconds = 40.0f;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Frames(1);
            for (size_t i = 0; i < cars.size(); ++i) {
                const engine::Rigidbody& body = *cars[i]->carBody;
                const glm::vec3 v = body.Velocity();
                const float kmh = glm::length(v) * 3.6f;
                const float alongTheRoad = std::hypot(v.x, v.z) * 3.6f;
                Watch& w = watch[i];
                w.fastest = std::max(w.fastest, kmh);
                w.widestFromLane = std::max(w.widestFromLane, std::fabs(body.Position().x - w.lane));
                if (cars[i]->isCompleteLevel && w.restedAt < 0.0f && alongTheRoad < 0.5f) w.restedAt = t;
                if (w.restedAt >= 0.0f) w.fastestAfterRest = std::max(w.fastestAfterRest, kmh);
                if (cars[i]->parked && w.parkedAt < 0.0f) w.parkedAt = t;
            }
        }
        for (size_t i = 0; i < cars.size(); ++i) {
            const Enemy& car = *cars[i];
            const Watch& w = watch[i];
            SCOPED_TRACE(car.myName);
            ASSERT_TRUE(car.isCompleteLevel);
            ASSERT_GE(w.restedAt, 0.0f) << "never came to rest";
            EXPECT_LE(w.fastest, TopSpeedItsGearsAllow(car) + 5.0f);
            // Lanes are 3.5 m apart and the cars about 2 m wide: half a metre off is still clear.
            EXPECT_LT(w.widestFromLane, 0.5f);
            // At rest is at rest: not even a drop onto the springs.
            EXPECT_LT(w.fastestAfterRest, 1.0f);
            EXPECT_NEAR(car.carBody->Position().y, w.restHeight, 0.02f);
            // Settled, it is parked soon after and stays parked while the race runs on.
            EXPECT_GE(w.parkedAt, w.restedAt);
            EXPECT_LT(w.parkedAt, w.restedAt + 3.0f);
            EXPECT_TRUE(car.carBody->IsKinematic());
        }
    }
}

// A car that crosses the line on the rebound of a bump: the stop slows it along the road and
// leaves the bounce to its springs, so it neither floats up nor drops back down once at rest.
TEST_F(EnemyRaceTest, CrossingTheLineOnABounceTheStopLeavesTheBounceToTheSprings) {
    StartLevel(2);
    Enemy& car = *Opponents().at(0);
    engine::Rigidbody& body = *car.carBody;
    const glm::vec3 rest = body.Position();
    TheRace().state = GameState::Normal;
    Frames(1);
    const float finishZ = manager->finishLine->transform().Position().z;
    body.MovePosition({rest.x, rest.y, finishZ - 3.0f});
    Frames(1);
    body.SetVelocity({0.0f, 1.0f, 30.0f});
    float highest = 0.0f;
    float fastestAtRest = 0.0f;
    bool rested = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        highest = std::max(highest, body.Position().y - rest.y);
        const glm::vec3 v = body.Velocity();
        rested = rested || (car.isCompleteLevel && std::hypot(v.x, v.z) < 0.1f);
        if (rested) fastestAtRest = std::max(fastestAtRest, glm::length(v) * 3.6f);
    }
    ASSERT_TRUE(car.isCompleteLevel);
    ASSERT_TRUE(rested);
    // The springs catch 1 m/s of rebound within a few centimetres; held at that speed by the
    // stop it would rise half a metre.
    EXPECT_LT(highest, 0.1f);
    EXPECT_LT(fastestAtRest, 1.0f);
    EXPECT_NEAR(body.Position().y, rest.y, 0.02f);
}

TEST_F(EnemyRaceTest, OpponentsFreezeWhileThePlayersEngineIsBlownAndDriveOnAfterAContinue) {
    StartLevel(2);
    ASSERT_TRUE(TheRace().player.Get());
    TheRace().state = GameState::Normal;
    Seconds(3.0f);
    const std::vector<Enemy*> cars = Opponents();
    ASSERT_FALSE(cars.empty());
    const float moving = cars[0]->KMh;
    EXPECT_GT(moving, 20.0f);

    TheRace().state = GameState::Failed;
    // Counting down longer than the 2 s below: what the opponents see of a blown engine.
    testing::StartOverheatCountdown(*TheRace().player.Get(), 15);
    Frames(3);  // the drawn pose trails the body by up to one step
    const float frozenAt = cars[0]->transform().Position().z;
    Seconds(2.0f);
    EXPECT_TRUE(cars[0]->carBody->IsKinematic());
    EXPECT_NEAR(cars[0]->transform().Position().z, frozenAt, 0.01f);

    testing::EndOverheatCountdown(*TheRace().player.Get());
    TheRace().state = GameState::Normal;
    Seconds(1.0f);
    EXPECT_FALSE(cars[0]->carBody->IsKinematic());
    EXPECT_GT(cars[0]->transform().Position().z, frozenAt + 1.0f);
}

TEST_F(EnemyRaceTest, AFailedRaceWithoutAnExplosionStopsTheEngineButDoesNotFreeze) {
    StartLevel(2);
    TheRace().state = GameState::Normal;
    Seconds(3.0f);
    Enemy& car = *Opponents()[0];
    TheRace().state = GameState::Failed;
    const float z = car.transform().Position().z;
    Seconds(1.0f);
    EXPECT_FALSE(car.carBody->IsKinematic());
    EXPECT_GT(car.transform().Position().z, z + 1.0f) << "it coasts on";
}

}  // namespace
}  // namespace game
