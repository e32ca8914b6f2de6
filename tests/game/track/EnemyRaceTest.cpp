#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/vehicle/Player.h"
#include "tests/game/track/OpponentScene.h"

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
        LevelManager::gameState = GameState::Normal;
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
    Tune(*cars[0], {1.8f, 1.2f, 4, 1.0f});   // weak: short gears, slow shifts
    Tune(*cars[2], {5.0f, 2.0f, 7, 0.1f});   // strong
    const std::vector<float> times = Race(60.0f);
    for (size_t i = 0; i < times.size(); ++i) ASSERT_GT(times[i], 0.0f) << "opponent " << i << " never finished";
    EXPECT_LT(times[2], times[1]);
    EXPECT_LT(times[1], times[0]);
    const std::vector<std::string> expected = {cars[2]->myName, cars[1]->myName, cars[0]->myName};
    EXPECT_EQ(manager->finishSıralaması, expected);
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
    EXPECT_EQ(manager->finishSıralaması.size(), 3u);
}

TEST_F(EnemyRaceTest, OpponentsFreezeWhileThePlayersEngineIsBlownAndDriveOnAfterAContinue) {
    StartLevel(2);
    ASSERT_TRUE(Player::instance);
    LevelManager::gameState = GameState::Normal;
    Seconds(3.0f);
    const std::vector<Enemy*> cars = Opponents();
    ASSERT_FALSE(cars.empty());
    const float moving = cars[0]->KMh;
    EXPECT_GT(moving, 20.0f);

    LevelManager::gameState = GameState::Failed;
    Player::instance->overheatCountdownActive = true;
    Frames(3);  // the drawn pose trails the body by up to one step
    const float frozenAt = cars[0]->transform().Position().z;
    Seconds(2.0f);
    EXPECT_TRUE(cars[0]->carBody->IsKinematic());
    EXPECT_NEAR(cars[0]->transform().Position().z, frozenAt, 0.01f);

    Player::instance->overheatCountdownActive = false;
    LevelManager::gameState = GameState::Normal;
    Seconds(1.0f);
    EXPECT_FALSE(cars[0]->carBody->IsKinematic());
    EXPECT_GT(cars[0]->transform().Position().z, frozenAt + 1.0f);
}

TEST_F(EnemyRaceTest, AFailedRaceWithoutAnExplosionStopsTheEngineButDoesNotFreeze) {
    StartLevel(2);
    LevelManager::gameState = GameState::Normal;
    Seconds(3.0f);
    Enemy& car = *Opponents()[0];
    LevelManager::gameState = GameState::Failed;
    const float z = car.transform().Position().z;
    Seconds(1.0f);
    EXPECT_FALSE(car.carBody->IsKinematic());
    EXPECT_GT(car.transform().Position().z, z + 1.0f) << "it coasts on";
}

}  // namespace
}  // namespace game
