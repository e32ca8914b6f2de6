#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TrailRenderer;
}

namespace game {

// One tyre trail: the trail emitter on its own object, switched by the car's effects.
class trailSpawner : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> myTrailer;

    void Start() override;
    void TireTrailActivate(bool emitter);
};

// The car's tyre trails and back lights, switched together by the effect timers.
class TrailController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> backLights{2};
    std::vector<engine::Ref<trailSpawner>> mytrailspawners{2};

    // Shows (true) or hides (false) every back light.
    void BackLightControl(bool emitter);
    // Switches every tyre trail on or off.
    void Trailtoogle(bool emitter);
};

}  // namespace game
