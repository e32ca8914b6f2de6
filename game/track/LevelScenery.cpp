/*
 * Finishes a map's look in one pass from the player's level. Start settles the stage theme and the
 * opponent count first, because the three steps after it take no arguments and read those fields:
 * sky and road texture follow skyBoxIndex, the finish line follows enemyCount. A step called
 * before Start would work from the defaults, theme 0 and no opponents.
 */
#include "game/track/LevelScenery.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/session/GameManager.h"
#include "game/track/LevelManager.h"
#include "game/track/LevelRules.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryAssets.h"
#include "game/track/SceneryBuilder.h"
#include "game/track/SceneryThemes.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {

void LevelScenery::Start() {
    const int level = Session(*this).profile.Level();
    const LevelManager* manager = Race(*this).levelManager.Get();
    const int density = manager ? manager->bossLevelDensityLocal : SceneryBuilder::BossLevelDensity(world());
    skyBoxIndex = SceneryThemes::ThemeIndex(level, density);
    skyboxRenk = static_cast<SkyBoxColor>(skyBoxIndex);
    // Without a level manager (a map shown on its own) nobody races beside the player.
    enemyCount = manager ? LevelRules::RaceOpponentCount(manager->levelEnemyCount, level, density) : 0;

    ChangeSkyBoxColor();
    MaterialStarter();
    FinishLineSpawner();
}

void LevelScenery::ChangeSkyBoxColor() { SceneryBuilder::ApplyStage(world(), skyBoxIndex); }

void LevelScenery::MaterialStarter() {
    const int pick = engine::Random::Range(0, SceneryThemes::kRoadTexturesPerTheme);
    roadTextureIndex = SceneryThemes::RoadTextureIndex(skyBoxIndex, pick);
    if (textureMaterial) textureMaterial->SetMainTexture(SceneryAssets::Of(world()).RoadTexture(roadTextureIndex));
}

void LevelScenery::FinishLineSpawner() {
    const std::string name = SceneryBuilder::FinishLineTemplateName(enemyCount);
    // No template name for this count means no finish line is laid and finishLineObject stays
    // unset.
    if (name.empty()) return;
    // Instantiate finds the template by name, so it has to be registered first.
    SceneryBuilder::RegisterTemplates(world());
    // finishPos.x is ignored: the line is centred on the road, not on the player's lane.
    finishLineObject = world().Instantiate(name, {MapTemplates::kRoadCenterX, finishPos.y, finishPos.z},
                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
}

}  // namespace game
