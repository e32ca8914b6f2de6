#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "game/profile/SoundClips.h"
#include "game/scenes/LaunchScene.h"
#include "game/scenes/RaceScene.h"
#include "game/track/LevelContent.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryBuilder.h"
#include "game/ui/HudBuilder.h"
#include "game/vehicle/CarTemplates.h"

namespace game {

void RegisterGameScenes(engine::World& world) {
    RegisterCarTemplates(world);
    MapTemplates::Register(world.Assets(), LevelContent::Maps(), SceneryBuilder::MakeSceneryHooks());
    RegisterSoundClips(world);
    HudBuilder::RegisterTemplates(world);
    world.Scenes().Register(kLaunchSceneIndex, "Launch", BuildLaunchScene);
    world.Scenes().Register(kRaceSceneIndex, "Race", BuildRaceScene);
}

}  // namespace game
