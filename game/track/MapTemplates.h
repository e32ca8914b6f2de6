#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/track/MapDefinition.h"

namespace engine {
class GameObject;
class Resources;
class World;
}  // namespace engine

namespace game {

// What other parts add to a map as it is built: the scenery and the opponents (on the root),
// the finish confetti, the prize lines' multiplier behaviour, the road's look. Unset hooks
// are skipped, so a map is raceable with none of them.
struct MapTemplateHooks {
    std::function<void(engine::GameObject& map, const MapDefinition& definition)> onMapBuilt;
    std::function<void(engine::GameObject& finishLine)> onFinishLineBuilt;
    std::function<void(engine::GameObject& prizeLine, int carpanMiktari)> onPrizeLineBuilt;
    std::function<void(engine::GameObject& segment, const glm::vec3& size)> onRoadSegmentBuilt;
};

// The map templates "Map1".."MapN", built by code from the map definitions:
//
//   "Map<N>"                     MapInfo
//     "RoadSegment<i>"           static BoxCollider, 50 m of road across all four lanes
//     "FinishLine"  tag Finish   trigger across the road at finishPos
//     "PrizeLine x<k>"  tag FinishConfetti   triggers past the finish, in coasting order
//
// The road's top is y = 0 (finish and prize lines stand on finishPos's height); it starts
// behind the start line at z = 0 and runs well past the last prize line so a fast winner
// coasts out on tarmac. The player's lane is x = 0, the opponents' run to the left.
class MapTemplates {
public:
    static constexpr float kSegmentLength = 50.0f;
    static constexpr float kRoadWidth = 16.0f;
    static constexpr float kRoadCenterX = -5.25f;  // covers x = 0 and the lanes at −3.5, −7, −10.5
    static constexpr float kRoadThickness = 1.0f;
    static constexpr float kRoadBehindStart = 30.0f;
    static constexpr float kRunOffPastPrizeLines = 300.0f;
    static constexpr float kLineHeight = 6.0f;
    static constexpr float kLineDepth = 1.0f;

    [[nodiscard]] static std::string TemplateName(int mapNumber);
    // Registers one template per definition (those of LevelContent::Maps() in the game).
    static void Register(engine::Resources& resources, const std::vector<MapDefinition>& maps,
                         MapTemplateHooks hooks = {});
    static engine::GameObject* Build(engine::World& world, const MapDefinition& map, const MapTemplateHooks& hooks);
    // Whole segments from behind the start to at least the run-off past the last prize line.
    [[nodiscard]] static int SegmentCount(const MapDefinition& map);
    // Forward coordinate where the last segment ends.
    [[nodiscard]] static float RoadEnd(const MapDefinition& map);
};

}  // namespace game
