#include "game/scenes/RaceScene.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSession.h"
#include "game/session/GameAudioSource.h"
#include "game/session/GameManager.h"
#include "game/race/RaceContext.h"
#include "game/ui/ShopBuilder.h"
#include "game/track/CameraController.h"
#include "game/track/LevelManager.h"
#include "game/track/TransformFixer.h"
#include "game/ui/HUD.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/ResultCard.h"

namespace game {
namespace {

constexpr float kCameraFieldOfView = 60.0f;

engine::GameObject* BuildSun(engine::World& world) {
    engine::GameObject* sun = world.CreateObject("Directional Light");
    sun->transform().SetRotation(engine::EulerDegrees({50.0f, -30.0f, 0.0f}));
    sun->AddComponent<engine::Light>();
    return sun;
}

}  // namespace

void BuildRaceScene(engine::World& world) {
    // Every load races afresh: whatever the last race left is gone with its scene.
    NewRace(world);
    // Creation order is the order of the Awake steps: the profile fills itself in first.
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    world.CreateObject("GameAudioSource")->AddComponent<GameAudioSource>();
    engine::GameObject* sun = BuildSun(world);

    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    auto* chase = cameraObject->AddComponent<CameraController>();
    chase->directionalLight = sun;

    auto* follower = world.CreateObject("PlayerFollower")->AddComponent<TransformFixer>();

    HUD& hud = HudBuilder::Build(world);
    RaceReadouts& readouts = *hud.Readouts();
    HudBuilder::BuildShiftPanels(world, readouts,
                                 readouts.gearPanelHolder ? &readouts.gearPanelHolder->transform() : nullptr);

    auto* level = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    level->playerPos = kPlayerStartPosition;
    // Shared by the boss cars and the shop; the level manager clears its tint at every start.
    level->bossSkinMaterial = engine::Material::Create(engine::ShaderKind::Lit, engine::Color::white);
    // The finishing order is written into the result card's rows.
    level->rankingPanelPoses = hud.Result()->rankingRows;
    level->onBannerWanted = [&world] {
        if (AdManager* ads = AdSession::ManagerOf(world)) ads->ShowHideBanner(true, true);
    };
    hud.PreRace()->AttachShop(ShopBuilder::Build(world, kPlayerStartPosition, level->bossSkinMaterial));
    level->onPlayerPlaced = [chase = engine::Ref<CameraController>(chase),
                             follower = engine::Ref<TransformFixer>(follower)](engine::Transform& carBody) {
        if (chase) chase->objectToFollow = &carBody.gameObject();
        if (follower) follower->playerTransform = &carBody.gameObject();
    };
}

}  // namespace game
