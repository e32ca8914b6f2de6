/*
 * Builds a translucent copy of a car and moves it along a recorded run. Building strips the copy
 * down to tinted meshes without shadows; after that, each late update looks up the pose for the
 * time since the start and shifts it sideways into a free lane.
 */
#include "game/track/GhostCar.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/RaceContext.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"

namespace game {
namespace {

// Pale and cool, unlike any paint the opponents wear, and thin enough to see the road through.
const engine::Color kGhostColor{0.62f, 0.86f, 1.0f, 0.38f};

}  // namespace

GhostCar& GhostCar::Build(engine::World& world, GhostRun run) {
    const auto& cars = CarContent::Cars();
    // An index outside the catalogue falls back to the nearest valid car.
    const CarSettings& car = cars[static_cast<size_t>(std::clamp(run.car, 0, static_cast<int>(cars.size()) - 1))];
    engine::GameObject* root = CarBody::BuildPreview(world, "GhostCar", car, nullptr);
    auto material = engine::Material::Create(engine::ShaderKind::Lit, kGhostColor);
    material->SetBlend(engine::BlendMode::Alpha);
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->SetMaterial(material);
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
    auto* ghost = root->AddComponent<GhostCar>();
    ghost->run = std::move(run);
    ghost->body = &root->transform().GetChild(0)->gameObject();
    // Places the body at once, so it does not wait at the origin for its first update.
    ghost->LateUpdate();
    return *ghost;
}

// The opponent count doubles as the index of the first free lane: with one opponent and the
// default lanes, lane 1 gives −7 − 0 = −7.
float GhostCar::LaneOffset() const {
    const LevelManager* level = Race(*this).levelManager.Get();
    if (!level) return 0.0f;
    const size_t opponents = level->enemiesSlider.size();
    if (opponents >= level->enemiesPos.size()) return 0.0f;
    return level->enemiesPos[opponents].x - level->playerPos.x;
}

void GhostCar::LateUpdate() {
    engine::GameObject* drawn = body.Get();
    if (!drawn || run.Empty()) return;
    const double now = world().clock().time;
    // Set once, so later state changes do not restart the run.
    if (startedAt_ < 0.0 && Race(*this).state == GameState::Normal) startedAt_ = now;
    const GhostRun::Pose pose = run.At(startedAt_ < 0.0 ? 0.0f : static_cast<float>(now - startedAt_));
    drawn->transform().SetPositionAndRotation(pose.position + glm::vec3(LaneOffset(), 0.0f, 0.0f), pose.rotation);
}

}  // namespace game
