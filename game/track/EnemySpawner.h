#pragma once

#include "game/track/MapDefinition.h"

namespace game {

class LevelManager;

// Puts the race's opponents on their lanes and keeps their progress bars moving. The level
// manager owns what it creates (enemyInScene, enemiesInLevel, enemiesSlider); this holds the
// rules.
class EnemySpawner {
public:
    // The engine one lane's opponent gets on this level: the map's lane value scaled by the
    // level's power factor, plus a level bonus that stops growing at 1.6 (gear spacing) and
    // 2.2 (torque).
    struct EngineValues {
        float timeAutoGearDelayTime = 0.0f;
        float speedOfGear = 0.0f;
        float engineTorque = 0.0f;
        int numberOfGears = 1;
    };
    static constexpr float kGearSpacingPerLevel = 0.0125f;
    static constexpr float kMaxGearSpacingBonus = 1.6f;
    static constexpr float kTorquePerLevel = 0.02f;
    static constexpr float kMaxTorqueBonus = 2.2f;
    static constexpr const char* kBossNamePrefix = "BOSS ";

    [[nodiscard]] static EngineValues LaneEngine(const MapDefinition& map, int lane, int level, float power);
    // Boss levels run through the boss templates in order: the k-th boss level races entry
    // (k − 1) mod count.
    [[nodiscard]] static int BossTemplateIndex(int level, int bossLevelDensity, int bossTemplateCount);
    // Share of the road to the finish line covered at forward coordinate `z`.
    [[nodiscard]] static float ProgressValue(float zFinish, float z);

    // Creates `count` opponents for the manager's map; names and ordinary templates are used
    // up as they are taken. Stops early, with a warning, when names, templates or lanes run out.
    static void Spawn(LevelManager& manager, int count);
    // One frame of the progress bars while the race runs.
    static void MoveProgressBars(LevelManager& manager);
};

}  // namespace game
