#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class Player;
struct CarSettings;

// Registers the object templates "Car0" .. "Car11" in the world's resources: the car body of
// each catalogue entry with the player's driver component and its records filled in.
void RegisterCarTemplates(engine::World& world);

// Template name of car `index`.
[[nodiscard]] std::string CarTemplateName(int index);

// Gives a driver the catalogue values of its car (everything else keeps the record defaults).
void ApplyCarSettings(Player& player, const CarSettings& car);

}  // namespace game
