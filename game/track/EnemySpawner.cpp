/*
 * Fills the lanes of a race with opponents and afterwards moves their progress bars. For each lane
 * Spawn picks a name and a template, creates the car, finds the Enemy on the car's first child,
 * records it in the LevelManager and writes the lane's engine values into it. The state lives in
 * the manager: enemiesSlider and enemyInScene share the lane number as index, and MoveProgressBars
 * relies on that to pair a bar with its car.
 */
#include "game/track/EnemySpawner.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/track/Enemy.h"
#include "game/track/LevelManager.h"
#include "game/track/MapInfo.h"
#include "game/track/SliderAreaTemplate.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

// Accepts null and returns null for a childless object, so calls can be nested to walk down
// several levels with one check at the end.
engine::GameObject* FirstChild(engine::GameObject* object) {
    if (!object || object->transform().ChildCount() == 0) return nullptr;
    return &object->transform().GetChild(0)->gameObject();
}

engine::Text* LabelText(const Enemy& enemy) {
    engine::GameObject* holder = FirstChild(enemy.nameCanvas.Get());
    engine::GameObject* label = FirstChild(holder);
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

void Name(engine::GameObject& car, Enemy& enemy, const std::string& name) {
    enemy.myName = name;
    if (engine::Text* text = LabelText(enemy)) text->text = name;
    car.SetName(name);
}

// A boss also wears the shared boss material, which the shop tints; it stays white in a race.
void WearBossSkin(Enemy& enemy, const std::shared_ptr<engine::Material>& skin) {
    if (!skin) return;
    auto* renderer = enemy.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // The list is copied, extended and set back. The skin goes last, so the car's own materials
    // keep their positions.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->Materials();
    materials.push_back(skin);
    renderer->SetMaterials(std::move(materials));
}

// Slot i must already exist in enemiesSlider. If the area or the template is missing the slot
// stays empty, and MoveProgressBars passes over it.
void AddProgressBar(LevelManager& manager, int i) {
    engine::GameObject* area = Race(manager).progressBarArea.Get();
    if (!area) return;
    engine::GameObject* bar = manager.world().Instantiate(SliderAreaTemplate::kName);
    if (!bar) return;
    bar->transform().SetParent(&area->transform(), false);
    SliderAreaTemplate::PlaceRow(bar->transform(), i);
    manager.enemiesSlider[static_cast<size_t>(i)] = bar;
    engine::Color colour = engine::Random::ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    colour.a = 1.0f;
    if (engine::GameObject* fill = FirstChild(FirstChild(bar))) {
        if (auto* image = fill->GetComponent<engine::Image>()) image->color = colour;
    }
}

}  // namespace

// Power scales only the map's own figures; the level bonus is added afterwards, grows with the
// level and stops at its maximum. The lane must be a valid index into the map's arrays, which
// Spawn checks before calling.
EnemySpawner::EngineValues EnemySpawner::LaneEngine(const MapDefinition& map, int lane, int level, float power) {
    const size_t i = static_cast<size_t>(lane);
    const float l = static_cast<float>(level);
    EngineValues v;
    v.timeAutoGearDelayTime = map.delayTime[i];
    v.speedOfGear = map.speedOfGear[i] * power + std::clamp(l * kGearSpacingPerLevel, 0.0f, kMaxGearSpacingBonus);
    v.engineTorque = map.engineTorque[i] * power + std::clamp(l * kTorquePerLevel, 0.0f, kMaxTorqueBonus);
    v.numberOfGears = map.numberOfGear[i];
    return v;
}

// Bosses take turns: with a density of 5 and 3 templates, levels 5, 10, 15 and 20 give 0, 1, 2 and
// 0. Below the first boss level k is 0 and k - 1 is negative; adding the count before the second
// remainder keeps the index in range, here 2.
int EnemySpawner::BossTemplateIndex(int level, int bossLevelDensity, int bossTemplateCount) {
    if (bossLevelDensity <= 0 || bossTemplateCount <= 0) return 0;
    const int k = level / bossLevelDensity;
    return ((k - 1) % bossTemplateCount + bossTemplateCount) % bossTemplateCount;
}

// Works out to z / zFinish, so it measures progress from z = 0: at z 250 with the finish at 1000
// it is 1 - 0.75 = 0.25. zFinish must not be zero, and the result is not clamped here.
float EnemySpawner::ProgressValue(float zFinish, float z) { return 1.0f - (zFinish - z) / zFinish; }

void EnemySpawner::Spawn(LevelManager& manager, int count) {
    // A negative count would turn into a huge size in the cast below.
    count = std::max(count, 0);
    manager.enemiesSlider.assign(static_cast<size_t>(count), {});
    const int level = Session(manager).profile.Level();
    const bool boss = manager.IsBossLevel(level);
    const engine::GameObject* map = manager.levelObject.Get();
    const MapInfo* info = map ? map->GetComponent<MapInfo>() : nullptr;
    const MapDefinition lanes = info ? info->definition : MapDefinition{};

    for (int i = 0; i < count; ++i) {
        // Checked before anything is drawn, so the random picks and the indexing below have
        // entries to work on. Running out ends the loop, and opponents already placed stay in the
        // race.
        const bool templatesLeft = boss ? !manager.bossTemplates.empty() : !manager.enemyTemplates.empty();
        if (manager.namesList.empty() || !templatesLeft || i >= static_cast<int>(manager.enemiesPos.size()) ||
            i >= MapDefinition::kLanes) {
            engine::Log::Warning("only " + std::to_string(i) + " of " + std::to_string(count) +
                                 " opponents: names, templates or lanes ran out");
            break;
        }
        const int n = engine::Random::Range(0, static_cast<int>(manager.namesList.size()));
        // Also drawn in a boss race, where the car comes from bossTemplates; only there can the
        // list be empty and t be -1.
        const int t = manager.enemyTemplates.empty()
                          ? -1
                          : engine::Random::Range(0, static_cast<int>(manager.enemyTemplates.size()));
        manager.nameIndex = manager.namesList[static_cast<size_t>(n)];

        // This refers to an element inside the manager's list, so the erase further down has to
        // stay after its last use.
        const std::string& templateName =
            boss ? manager.bossTemplates[static_cast<size_t>(BossTemplateIndex(
                       level, manager.bossLevelDensityLocal, static_cast<int>(manager.bossTemplates.size())))]
                 : manager.enemyTemplates[static_cast<size_t>(t)];
        engine::GameObject* car = manager.world().Instantiate(templateName, manager.enemiesPos[static_cast<size_t>(i)],
                                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::GameObject* body = FirstChild(car);
        Enemy* enemy = body ? body->GetComponent<Enemy>() : nullptr;
        // Nothing has been recorded or taken from the lists yet, so destroying the car is all the
        // cleanup needed.
        if (!enemy) {
            engine::Log::Warning("opponent template " + templateName + " has no opponent on its car body");
            if (car) manager.world().Destroy(car);
            break;
        }
        manager.enemyInScene[static_cast<size_t>(i)] = car;
        Name(*car, *enemy, boss ? kBossNamePrefix + manager.nameIndex : manager.nameIndex);
        if (boss) WearBossSkin(*enemy, manager.bossSkinMaterial);
        manager.enemiesInLevel.emplace_back(enemy);

        // Used entries leave the lists, so a later lane cannot draw the same entry again. Boss
        // templates are not removed: every lane of a boss race gets the same one.
        manager.namesList.erase(manager.namesList.begin() + n);
        if (t >= 0) manager.enemyTemplates.erase(manager.enemyTemplates.begin() + t);

        AddProgressBar(manager, i);

        const EngineValues v = LaneEngine(lanes, i, level, manager.coefficientOfEnemyPower);
        enemy->timeAutoGearDelayTime = v.timeAutoGearDelayTime;
        enemy->_vehicleTorque.speedOfGear = v.speedOfGear;
        enemy->_vehicleTorque.engineTorque = v.engineTorque;
        // Gear numbers start at 1 and index fixed slots, so the map's count is held between 1 and
        // the number of slots.
        enemy->_vehicleTorque.numberOfGears = std::clamp(v.numberOfGears, 1, EngineRecord::kGearSlots);
    }
}

void EnemySpawner::MoveProgressBars(LevelManager& manager) {
    // The bars only show the race; nothing reads them back.
    if (manager.world().Unseen() || Race(manager).state != GameState::Normal) return;
    const engine::GameObject* finish = manager.finishLine.Get();
    if (!finish) return;
    const float zFinish = finish->transform().Position().z;
    // The shorter list sets the limit, as each index is used in both.
    const size_t bars = std::min(manager.enemiesSlider.size(), manager.enemyInScene.size());
    for (size_t i = 0; i < bars; ++i) {
        engine::GameObject* bar = manager.enemiesSlider[i].Get();
        engine::Slider* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
        // The Enemy and the rigid body it drives are on the first child, so progress is read there
        // and not from the outer car object.
        engine::GameObject* body = FirstChild(manager.enemyInScene[i].Get());
        if (!slider || !body) continue;
        slider->SetValue(ProgressValue(zFinish, body->transform().Position().z));
    }
}

}  // namespace game
