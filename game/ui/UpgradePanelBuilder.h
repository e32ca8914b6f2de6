#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class UpgradePanel;

// Makes the three upgrade buttons in `panel` (the pre-race screen's bottom strip), side by
// side, and the UpgradePanel component on it that drives them.
class UpgradePanelBuilder {
public:
    static UpgradePanel& Build(engine::World& world, engine::GameObject& panel);
};

}  // namespace game
