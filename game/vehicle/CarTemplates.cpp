#include "game/vehicle/CarTemplates.h"

#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/Player.h"

namespace game {

std::string CarTemplateName(int index) { return "Car" + std::to_string(index); }

void ApplyCarSettings(Player& player, const CarSettings& car) {
    player._vehicleTorque.engineTorque = car.engineTorque;
    player._vehicleTorque.maxVelocityKMh = car.maxVelocityKMh;
    player._vehicleTorque.manualAdjustmentOfTorques[0] = car.firstGearTorqueAdjustment;
    player._vehicleSettings.vehicleMass = car.vehicleMass;
    player.startBoolForTimer = car.wheelSpinCaps;
}

void RegisterCarTemplates(engine::World& world) {
    for (int i = 0; i < static_cast<int>(CarContent::Cars().size()); ++i) {
        const std::string name = CarTemplateName(i);
        world.Assets().RegisterTemplate(name, [name, i](engine::World& w) {
            const CarSettings& car = CarContent::Cars()[i];
            const CarBody::Parts parts = CarBody::Build(w, name, car);
            auto* player = parts.body->AddComponent<Player>();
            ApplyCarSettings(*player, car);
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
