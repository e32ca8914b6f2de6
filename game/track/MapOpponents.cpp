/*
 * Starts a map's opponents: the count comes from the level rules, and the manager is given this
 * map's finish line before EnemySpawner runs. A finish line the manager already holds is kept.
 */
#include "game/track/MapOpponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/session/GameManager.h"
#include "game/track/LevelManager.h"
#include "game/track/LevelRules.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {

void MapOpponents::Start() {
    LevelManager* manager = Race(*this).levelManager.Get();
    // A map shown on its own races nobody.
    if (!manager) return;
    enemyCount = LevelRules::RaceOpponentCount(manager->levelEnemyCount, Session(*this).profile.Level(),
                                               manager->bossLevelDensityLocal);
    if (!manager->finishLine) {
        for (engine::GameObject* candidate : world().FindObjectsWithTag("Finish")) {
            // The tag search covers the whole world, so a finish that belongs to another map is
            // passed over.
            if (candidate->transform().IsChildOf(transform())) {
                manager->finishLine = candidate;
                break;
            }
        }
    }
    manager->EnemySpawner(enemyCount);
}

void MapOpponents::Attach(engine::GameObject& map, const MapDefinition& /*definition*/) {
    // Attaching twice leaves one component, so the opponents are not spawned twice.
    if (!map.GetComponent<MapOpponents>()) map.AddComponent<MapOpponents>();
}

}  // namespace game
