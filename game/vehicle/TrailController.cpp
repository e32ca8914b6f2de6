/*
 * Passes one on/off flag from the controller to the car's back lights and, through each spawner,
 * to its trail renderer, skipping references that resolve to nothing.
 */
#include "game/vehicle/TrailController.h"

#include "engine/render/TrailRenderer.h"

namespace game {

void trailSpawner::Start() { myTrailer = GetComponent<engine::TrailRenderer>(); }

void trailSpawner::TireTrailActivate(bool emitter) {
    // Set-up may switch a trail before this spawner's own start has run.
    if (!myTrailer) myTrailer = GetComponent<engine::TrailRenderer>();
    // With no renderer found the call does nothing, and the next call looks again.
    if (engine::TrailRenderer* trail = myTrailer.Get()) trail->emitting = emitter;
}

void TrailController::BackLightControl(bool emitter) {
    for (const auto& light : backLights) {
        if (engine::GameObject* o = light.Get()) o->SetActive(emitter);
    }
}

void TrailController::Trailtoogle(bool emitter) {
    for (const auto& spawner : mytrailspawners) {
        if (trailSpawner* s = spawner.Get()) s->TireTrailActivate(emitter);
    }
}

}  // namespace game
