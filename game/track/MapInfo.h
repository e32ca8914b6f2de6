#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "game/track/MapDefinition.h"

namespace game {

// Sits on the root of a built map and tells the scenery and the opponent spawner which map
// this is and how its lanes are tuned.
class MapInfo : public engine::Component {
public:
    explicit MapInfo(MapDefinition definition) : definition(std::move(definition)) {}

    MapDefinition definition;
};

}  // namespace game
