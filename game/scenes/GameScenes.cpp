#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "game/profile/SoundClips.h"
#include "game/scenes/LaunchScene.h"
#include "game/scenes/RaceScene.h"
#include "game/track/LevelContent.h"
#include "game/track/MapOpponents.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryBuilder.h"
#include "game/ui/HudBuilder.h"
#include "game/vehicle/CarTemplates.h"
#include "game/track/EnemyTemplates.h"
#include "game/track/PrizeLineHooks.h"

namespace game {
namespace {

// What every map gets as it is built: its scenery, its opponents, and the prize behaviour of
// the multiplier lines past the finish.
MapTemplateHooks RaceMapHooks() {
    MapTemplateHooks hooks = WithPrizeLines(SceneryBuilder::MakeSceneryHooks());
    hooks.onMapBuilt = [](engine::GameObject& map, const MapDefinition& definition) {
        SceneryBuilder::DressMap(map, definition);
        MapOpponents::Attach(map, definition);
    };
    return hooks;
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
    RegisterCarTemplates(world);
    RegisterEnemyTemplates(world);
    MapTemplates::Register(world.Assets(), LevelContent::Maps(), RaceMapHooks());
    RegisterSoundClips(world);
    HudBuilder::RegisterTemplates(world);
    world.Scenes().Register(kLaunchSceneIndex, "Launch", BuildLaunchScene);
    world.Scenes().Register(kRaceSceneIndex, "Race", BuildRaceScene);
}

}  // namespace game
