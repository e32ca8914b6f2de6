#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class Material;
class World;
}  // namespace engine

namespace game {

class ShopHUD;

// Makes the car shop, hidden: its own canvas over the pre-race screen with the two pages of
// six tiles, the tabs, the buy and advert buttons; and in the world a turntable at
// `turntable` carrying every car's preview (hidden until its tile is tapped). Boss cars'
// previews wear `bossSkin`.
class ShopBuilder {
public:
    static ShopHUD& Build(engine::World& world, const glm::vec3& turntable, std::shared_ptr<engine::Material> bossSkin);
};

}  // namespace game
