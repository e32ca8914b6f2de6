#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class Player;
struct CarSettings;

// Puts the player car's effects on its body by code and fills the car's effect references:
// tyre smoke and tyre trails at the rear wheels, exhaust puffs, flames (two emitters with
// four and three flame children) and over-rev sparks at the tail pipes, speed lines ahead
// of the car, and the back lights. Flames, speed lines, trails and lights start switched off.
class CarEffectsBuilder {
public:
    static constexpr const char* kFlamesTemplate = "FlameStreamLong";
    static constexpr const char* kExplosionTemplate = "NukeExplosionFire";

    static void Build(Player& player, engine::GameObject& body, const CarSettings& car);
    // The overheat's flames and the engine explosion, spawned by name; once per world.
    static void RegisterTemplates(engine::World& world);
};

}  // namespace game
