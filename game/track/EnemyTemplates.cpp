/*
 * Teaches the world how to build each opponent car on demand. Registration only stores a recipe
 * under a name; when that name is instantiated, the recipe builds the car's body, adds the driver
 * component and connects the two. The names made here are also the ones the level manager lists,
 * so both sides must use the same naming functions.
 */
#include "game/track/EnemyTemplates.h"

#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "game/track/Enemy.h"
#include "game/track/SliderAreaTemplate.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"

namespace game {
namespace {

constexpr const char* kEnemyTag = "Enemy";

void RegisterOpponent(engine::World& world, const std::string& name, int carIndex) {
    // The recipe runs after this call has returned, so it captures the name and index by value.
    world.Assets().RegisterTemplate(name, [name, carIndex](engine::World& w) {
        const CarSettings& car = CarContent::Cars()[static_cast<size_t>(carIndex)];
        const CarBody::Parts parts = CarBody::Build(w, name, car);
        // The player's finish rules look for their own tag; opponents must not pass for the player.
        parts.body->SetTag(kEnemyTag);
        auto* enemy = parts.body->AddComponent<Enemy>();
        ApplyCarSettings(*enemy, car);
        enemy->_vehicleSettings.centerOfMass = parts.centerOfMass;
        // This order must match the order of the wheels in the built parts, since the loop pairs
        // them by index alone.
        WheelClassFree* wheels[4] = {&enemy->_wheels.rightFrontWheel, &enemy->_wheels.leftFrontWheel,
                                     &enemy->_wheels.rightRearWheel, &enemy->_wheels.leftRearWheel};
        for (int k = 0; k < 4; ++k) {
            wheels[k]->wheelPhysics = parts.wheels[static_cast<size_t>(k)].physics;
            wheels[k]->wheelMesh = parts.wheels[static_cast<size_t>(k)].mesh;
        }
        // The spawner writes the opponent's name into the label.
        enemy->nameCanvas = parts.nameCanvas;
        return parts.root;
    });
}

}  // namespace

std::string EnemyTemplateName(int index) { return "Enemy" + std::to_string(index); }
std::string BossTemplateName(int index) { return "Boss" + std::to_string(index); }

void ApplyCarSettings(Enemy& enemy, const CarSettings& car) {
    enemy._vehicleTorque.maxVelocityKMh = car.maxVelocityKMh;
    enemy._vehicleTorque.manualAdjustmentOfTorques[0] = car.firstGearTorqueAdjustment;
    enemy._vehicleSettings.vehicleMass = car.vehicleMass;
}

void RegisterEnemyTemplates(engine::World& world) {
    for (int i = 0; i < kEnemyTemplateCount; ++i) RegisterOpponent(world, EnemyTemplateName(i), i);
    // Boss 2, for example, drives catalogue car 6 + 2 = 8.
    for (int i = 0; i < kBossTemplateCount; ++i) RegisterOpponent(world, BossTemplateName(i), kFirstBossCar + i);
    SliderAreaTemplate::Register(world);
}

}  // namespace game
