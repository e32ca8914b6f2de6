#include "game/vehicle/CarTemplates.h"

#include "content/cars/CarCatalog.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/Player.h"

namespace game {

std::string CarTemplateName(int index) { return "Car" + std::to_string(index); }

void ApplyCarSpec(Player& player, const CarSpec& spec) {
    player._vehicleTorque.engineTorque = spec.engineTorque;
    player._vehicleTorque.maxVelocityKMh = spec.maxVelocityKMh;
    player._vehicleTorque.manualAdjustmentOfTorques[0] = spec.firstGearTorqueAdjustment;
    player._vehicleSettings.vehicleMass = spec.vehicleMass;
    player.startBoolForTimer = spec.wheelSpinCaps;
}

void RegisterCarTemplates(engine::World& world) {
    for (int i = 0; i < static_cast<int>(kCarCatalog.size()); ++i) {
        const std::string name = CarTemplateName(i);
        world.Assets().RegisterTemplate(name, [name, i](engine::World& w) {
            const CarSpec& spec = kCarCatalog[i];
            const CarBody::Parts parts = CarBody::Build(w, name, spec);
            auto* player = parts.body->AddComponent<Player>();
            ApplyCarSpec(*player, spec);
            player->_vehicleSettings.centerOfMass = parts.centerOfMass;
            WheelClassFree2* wheels[4] = {&player->_wheels.rightFrontWheel, &player->_wheels.leftFrontWheel,
                                          &player->_wheels.rightRearWheel, &player->_wheels.leftRearWheel};
            for (int k = 0; k < 4; ++k) {
                wheels[k]->wheelPhysics = parts.wheels[k].physics;
                wheels[k]->wheelMesh = parts.wheels[k].mesh;
            }
            player->rayCastObj = parts.rayCastObj;
            player->nameCanvas = parts.nameCanvas;
            return parts.root;
        });
    }
}

}  // namespace game
