/*
 * Registers one template per catalogue car, each a builder that makes the body, adds the Player
 * driver, copies the catalogue values into it, links wheels and effects and returns the root
 * object. The effects templates are registered first, and the engine clip is fetched once so that
 * all builders share it.
 */
#include "game/vehicle/CarTemplates.h"

#include "engine/core/World.h"
#include "engine/audio/ClipSynth.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/CarEffectsBuilder.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"

namespace game {

std::string CarTemplateName(int index) { return "Car" + std::to_string(index); }

void ApplyCarSettings(Player& player, const CarSettings& car) {
    player._vehicleTorque.engineTorque = car.engineTorque;
    player._vehicleTorque.maxVelocityKMh = car.maxVelocityKMh;
    player._vehicleTorque.numberOfGears = car.numberOfGears;
    // Entry 0 belongs to first gear, since gear g reads entry g - 1; the higher gears keep the
    // record's multiplier of 1.
    player._vehicleTorque.manualAdjustmentOfTorques[0] = car.firstGearTorqueAdjustment;
    player._vehicleSettings.vehicleMass = car.vehicleMass;
    // The player's policy leaves the wheel-spin caps off, so this flag alone decides whether
    // VehicleTorque applies them.
    player.startBoolForTimer = car.wheelSpinCaps;
}

namespace {

constexpr const char* kEngineClipName = "EngineLoop";

// One engine loop per world, shared by every load of the car.
std::shared_ptr<engine::AudioClip> EngineClip(engine::World& world) {
    if (auto clip = world.Assets().Load<engine::AudioClip>(kEngineClipName)) return clip;
    auto clip = engine::ClipSynth::EngineLoop();
    // Storing the clip under its name is what lets the next call find it above instead of
    // synthesising another.
    world.Assets().Add<engine::AudioClip>(kEngineClipName, clip);
    return clip;
}

}  // namespace

void RegisterCarTemplates(engine::World& world) {
    CarEffectsBuilder::RegisterTemplates(world);
    // One clip for every car of the run; it renders its samples when an engine first sounds.
    const std::shared_ptr<engine::AudioClip> engineLoop = EngineClip(world);
    for (int i = 0; i < static_cast<int>(CarContent::Cars().size()); ++i) {
        const std::string name = CarTemplateName(i);
        // Everything is captured by value because the builder outlives this loop. The catalogue
        // entry is looked up by index when a car is built.
        world.Assets().RegisterTemplate(name, [name, i, engineLoop](engine::World& w) {
            const CarSettings& car = CarContent::Cars()[i];
            const CarBody::Parts parts = CarBody::Build(w, name, car);
            auto* player = parts.body->AddComponent<Player>();
            ApplyCarSettings(*player, car);
            player->_vehicleSettings.centerOfMass = parts.centerOfMass;
            // This order has to match the order of parts.wheels, as the two are paired by index;
            // otherwise a wheel would drive another corner's physics and mesh.
            WheelClassFree2* wheels[4] = {&player->_wheels.rightFrontWheel, &player->_wheels.leftFrontWheel,
                                          &player->_wheels.rightRearWheel, &player->_wheels.leftRearWheel};
            for (int k = 0; k < 4; ++k) {
                wheels[k]->wheelPhysics = parts.wheels[k].physics;
                wheels[k]->wheelMesh = parts.wheels[k].mesh;
            }
            player->rayCastObj = parts.rayCastObj;
            player->nameCanvas = parts.nameCanvas;
            CarEffectsBuilder::Build(*player, *parts.body, car);
            player->_sounds.engineSound = engineLoop;
            parts.body->AddComponent<ShiftCoach>();
            return parts.root;
        });
    }
}

}  // namespace game
