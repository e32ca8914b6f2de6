/*
 * Finds the world's race or makes one on first use; NewRace skips the lookup, so it asks for a new
 * one every time.
 */
#include "game/race/RaceContext.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

RaceContext& Race(engine::World& world) {
    if (RaceContext* race = world.Find<RaceContext>()) return *race;
    return world.EmplaceForScene<RaceContext>();
}

RaceContext& Race(const engine::Component& component) { return Race(component.world()); }

RaceContext& NewRace(engine::World& world) { return world.EmplaceForScene<RaceContext>(); }

}  // namespace game
