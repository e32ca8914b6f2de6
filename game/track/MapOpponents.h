#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

struct MapDefinition;

// Sits on the root of a built map and, when the map starts (inside the level manager's start,
// while the race is BeforeStart, after the road and the finish line exist), decides this
// race's opponent count and has the level manager put them on their lanes.
class MapOpponents : public engine::Component {
public:
    // Decided at start: the level's count, one on boss levels, never more than three.
    int enemyCount = 0;

    void Start() override;

    // For MapTemplateHooks::onMapBuilt.
    static void Attach(engine::GameObject& map, const MapDefinition& definition);
};

}  // namespace game
