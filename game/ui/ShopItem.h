#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class Material;
}

namespace game {

class ShopHUD;

// One car's tile in the car shop. A tap on an owned car makes it the player's car; a tap on a
// locked one only previews it, as a black silhouette.
class ShopItem : public engine::Component {
public:
    bool isLocked = true;
    // Car number 0..11, and its page: 0 rare, 1 epic.
    int index = 0;
    int categoryIndex = 0;
    // The frame: white for the player's car, else passiveColor.
    engine::Ref<engine::Image> border;
    // The tile's own background, which the lottery's flash colours.
    engine::Ref<engine::Image> background;
    // The car's picture: white when owned, black when locked.
    engine::Ref<engine::Image> itemIcon;
    // The car on the turntable; hidden unless this tile is the one shown.
    engine::Ref<engine::GameObject> carMesh;
    // The preview's paint (its body's first material) and the car's own colour; boss cars also
    // wear the shared boss skin.
    std::shared_ptr<engine::Material> carMat;
    engine::Color paintColor = engine::Color::white;
    engine::Color passiveColor{1.0f, 1.0f, 1.0f, 0.2f};
    engine::Ref<ShopHUD> shop;

    void Start() override;

    void SelectTheItem();
    void StartingProperties();

    [[nodiscard]] bool IsBossCar() const;
};

}  // namespace game
