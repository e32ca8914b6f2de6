#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/SkyBoxColor.h"

namespace engine {
class Material;
}

namespace game {

// Sits on the root of a dressed map and finishes its look when the map starts (inside the
// level manager's start, while the race is BeforeStart): picks the stage theme from the
// level, paints sky, fog and the strip's colours, picks one of the stage's two road
// textures for the shared road material, and lays the finish-line template that fits the
// number of opponents.
class LevelScenery : public engine::Component {
public:
    // Set when the map is built.
    std::shared_ptr<engine::Material> textureMaterial;  // shared by every stretch of road
    glm::vec3 finishPos{0.0f};                          // height and forward coordinate of the finish

    // Decided at start.
    int enemyCount = 0;
    SkyBoxColor skyboxRenk = SkyBoxColor::Yesil;
    int skyBoxIndex = 0;
    int roadTextureIndex = -1;
    engine::Ref<engine::GameObject> finishLineObject;

    void Start() override;

    void ChangeSkyBoxColor();
    void MaterialStarter();
    void FinishLineSpawner();
};

}  // namespace game
