/*
 * Turns map definitions into named templates and builds the map when one is instantiated: a root
 * carrying the definition, road segments laid end to end, the finish trigger and then the prize
 * triggers. A hook that is set runs right after its object is made, and the whole-map hook runs
 * last. SegmentCount fixes the road's length for both Build and RoadEnd, so the two agree on where
 * it stops.
 */
#include "game/track/MapTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/MapInfo.h"

namespace game {
namespace {

engine::GameObject* LineAcrossTheRoad(engine::World& world, engine::GameObject& map, const std::string& name,
                                      const std::string& tag, float height, float z) {
    engine::GameObject* line = world.CreateObject(name, &map.transform());
    line->SetTag(tag);
    line->transform().SetLocalPosition({MapTemplates::kRoadCenterX, height, z});
    auto* trigger = line->AddComponent<engine::BoxCollider>();
    trigger->SetSize({MapTemplates::kRoadWidth, MapTemplates::kLineHeight, MapTemplates::kLineDepth});
    // Raised by half its height, so the trigger reaches from the line's own height to 6 m above
    // it.
    trigger->SetCenter({0.0f, MapTemplates::kLineHeight * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);
    return line;
}

}  // namespace

std::string MapTemplates::TemplateName(int mapNumber) { return "Map" + std::to_string(mapNumber); }

int MapTemplates::SegmentCount(const MapDefinition& map) {
    float lastLine = 0.0f;
    for (const auto& line : map.prizeLines) lastLine = std::max(lastLine, line.afterFinish);
    const float needed = map.finishPos.z + lastLine + kRunOffPastPrizeLines + kRoadBehindStart;
    return static_cast<int>(std::ceil(needed / kSegmentLength));
}

float MapTemplates::RoadEnd(const MapDefinition& map) {
    return -kRoadBehindStart + kSegmentLength * static_cast<float>(SegmentCount(map));
}

void MapTemplates::Register(engine::Resources& resources, const std::vector<MapDefinition>& maps,
                            MapTemplateHooks hooks) {
    // The templates share one copy of the hooks and each lambda keeps its own map, so neither
    // depends on the caller's objects staying alive.
    auto shared = std::make_shared<const MapTemplateHooks>(std::move(hooks));
    for (const MapDefinition& map : maps) {
        resources.RegisterTemplate(TemplateName(map.number),
                                   [map, shared](engine::World& world) { return Build(world, map, *shared); });
    }
}

engine::GameObject* MapTemplates::Build(engine::World& world, const MapDefinition& map, const MapTemplateHooks& hooks) {
    engine::GameObject* root = world.CreateObject(TemplateName(map.number));
    root->AddComponent<MapInfo>(map);

    const float start = -kRoadBehindStart;
    const int segments = SegmentCount(map);
    const glm::vec3 segmentSize{kRoadWidth, kRoadThickness, kSegmentLength};
    for (int i = 0; i < segments; ++i) {
        engine::GameObject* segment = world.CreateObject("RoadSegment" + std::to_string(i), &root->transform());
        // A segment's origin is its middle: the first sits at −30 + 25 = −5 and covers −30 to 20.
        segment->transform().SetLocalPosition(
            {kRoadCenterX, 0.0f, start + kSegmentLength * (static_cast<float>(i) + 0.5f)});
        auto* ground = segment->AddComponent<engine::BoxCollider>();
        ground->SetSize(segmentSize);
        ground->SetCenter({0.0f, -kRoadThickness * 0.5f, 0.0f});  // top face at the road's height
        if (hooks.onRoadSegmentBuilt) hooks.onRoadSegmentBuilt(*segment, segmentSize);
    }

    engine::GameObject* finish =
        LineAcrossTheRoad(world, *root, "FinishLine", "Finish", map.finishPos.y, map.finishPos.z);
    if (hooks.onFinishLineBuilt) hooks.onFinishLineBuilt(*finish);
    for (const auto& prize : map.prizeLines) {
        engine::GameObject* line =
            LineAcrossTheRoad(world, *root, "PrizeLine x" + std::to_string(prize.carpanMiktari), "FinishConfetti",
                              map.finishPos.y, map.finishPos.z + prize.afterFinish);
        if (hooks.onPrizeLineBuilt) hooks.onPrizeLineBuilt(*line, prize.carpanMiktari);
    }

    if (hooks.onMapBuilt) hooks.onMapBuilt(*root, map);
    return root;
}

}  // namespace game
