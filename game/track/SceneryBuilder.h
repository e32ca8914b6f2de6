#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "game/track/MapTemplates.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct MapDefinition;

// Dresses the maps: the hooks below turn the level engineer's bare road boxes and trigger
// lines into a drag strip — asphalt with lane marks, kerbs, barriers, grass, trees, lamp
// posts, grandstands at the start, distance boards, a start arch, the checkered finish
// with its gantry and the painted prize lines. Only renderers are added, never colliders:
// the road's physics stays exactly the map's boxes.
//
// Each stretch of road is one merged mesh for the strip and one for its props, shared
// through SceneryAssets, so building a map allocates objects, not geometry.
class SceneryBuilder {
public:
    // Where the lanes' centres are: the player's, then the opponents' to the left.
    static constexpr std::array<float, 4> kLaneX{0.0f, -3.5f, -7.0f, -10.5f};
    static constexpr float kStartLineZ = 2.6f;
    static constexpr float kDistanceBoardSpacing = 100.0f;
    static constexpr int kMaxOpponents = 3;

    // The hooks to give MapTemplates::Register.
    [[nodiscard]] static MapTemplateHooks MakeSceneryHooks();

    // Registers the finish-line templates "FinishLine0".."FinishLine3" (one per opponent
    // count) in the world's resources; the first dressed map also does it.
    static void RegisterTemplates(engine::World& world);
    // "FinishLine<n>" for 0..3 opponents, empty for any other count.
    [[nodiscard]] static std::string FinishLineTemplateName(int enemyCount);

    // Sky, fog, ambient light, the sun's tint and the strip's colours of `level`'s stage.
    // A dressed map does this itself when it starts; calling it again changes nothing.
    // Returns the stage theme.
    static int ApplyTheme(engine::World& world, int level);
    static void ApplyStage(engine::World& world, int themeIndex);
    // The boss spacing as the level manager reads it.
    [[nodiscard]] static int BossLevelDensity(engine::World& world);

    // The pieces the hooks add, callable on their own.
    static void DressRoadSegment(engine::GameObject& segment, const glm::vec3& size);
    static void DressPrizeLine(engine::GameObject& prizeLine, int carpanMiktari);
    static void DressMap(engine::GameObject& map, const MapDefinition& definition);
    // The finish-line template for `enemyCount` opponents: checkers across the road and a
    // gantry whose lane lamps are lit over the raced lanes. Origin at the road's centre.
    static engine::GameObject* BuildFinishLine(engine::World& world, int enemyCount);
};

}  // namespace game
