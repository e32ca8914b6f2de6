#pragma once

#include <memory>

#include "game/vehicle/CarSettings.h"

namespace engine {
class Material;
class Mesh;
class World;
}  // namespace engine

namespace game {

// The drawn shapes of one car, built once per world for each distinct look and shared by
// every load of that car, so a scene reload only makes objects. Three meshes per car:
//   body   submesh 0 paint (shell, arches), 1 stripes, 2 trim (rear valance and the wing).
//          A boss's shared boss material lands on the trim; other cars draw it in the
//          stripe colour.
//   cabin  submesh 0 glass, 1 tail lamps, 2 headlamps; in the cabin object's own space.
//   wheel  submesh 0 rubber and the dark rim well, 1 rim and spokes; centred on the axle,
//          axle along x, so it can spin as posed.
// The materials besides the paint and stripes are shared too: nothing recolours them.
class CarMeshes {
public:
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> cabin;
    std::shared_ptr<engine::Mesh> wheel;
    std::shared_ptr<engine::Material> glass;
    std::shared_ptr<engine::Material> tailLamp;
    std::shared_ptr<engine::Material> headLamp;
    std::shared_ptr<engine::Material> rubber;
    std::shared_ptr<engine::Material> rim;

    // `hubAtRest` is the hub's height in the body's space with the car standing still; the
    // arches sit over the tyres there.
    [[nodiscard]] static const CarMeshes& For(engine::World& world, const CarSettings& car, float hubAtRest);
    // Fresh per car, as the shop and boss tints recolour them through "_Color".
    [[nodiscard]] static std::shared_ptr<engine::Material> Paint(const CarLook& look);
    [[nodiscard]] static std::shared_ptr<engine::Material> Stripe(const CarLook& look);

private:
    static CarMeshes Make(const CarSettings& car, float hubAtRest);
};

}  // namespace game
