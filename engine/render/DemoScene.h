#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace engine {

class GameObject;
class Material;
class ParticleSystem;
class World;

// A small road scene for checking the window and the renderer before the game's own
// scenes exist: a road with lane marks running along +z through a field, a box car with
// four wheels, trees, a finish line, sky, fog, sun and tyre smoke, seen from behind and
// above the car.
struct DemoScene {
    static constexpr Color kCarColor{0.86f, 0.11f, 0.09f, 1.0f};
    static constexpr Color kSkyTop{0.22f, 0.48f, 0.86f, 1.0f};
    static constexpr Color kSkyHorizon{0.78f, 0.87f, 0.95f, 1.0f};
    static constexpr Color kSkyBottom{0.62f, 0.70f, 0.76f, 1.0f};

    GameObject* camera = nullptr;
    GameObject* car = nullptr;
    GameObject* road = nullptr;
    GameObject* sun = nullptr;
    ParticleSystem* smoke = nullptr;
    std::shared_ptr<Material> carPaint;
    std::shared_ptr<Material> roadSurface;

    static DemoScene Build(World& world);
};

}  // namespace engine
