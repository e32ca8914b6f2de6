/*
 * Builds the two starting records on top of the struct's defaults. The player's gets only its
 * curves and keeps the default bands, while the opponent's takes curves and bands together from
 * EngineModel's pattern.
 */
#include "game/vehicle/EngineRecord.h"

#include "game/vehicle/EngineModel.h"

namespace game {
namespace {

// time:value.
constexpr engine::Keyframe kConstructedCurves[EngineRecord::kGearSlots][3] = {
    {{0, 1.5f}, {10, 2}, {46, 0.3f}}, {{0, 0.2f}, {30, 1}, {70, 0.5f}}, {{0, 0.2f}, {45, 1}, {90, 0.5f}},
    {{15, 0}, {60, 1}, {110, 0.5f}},  {{30, 0}, {75, 1}, {125, 0.5f}},  {{45, 0}, {90, 1}, {140, 0.5f}},
    {{60, 0}, {105, 1}, {155, 0.5f}}, {{75, 0}, {120, 1}, {170, 0.5f}}, {{90, 0}, {135, 1}, {185, 0.5f}},
    {{105, 0}, {150, 1}, {165, 0}},   {{120, 0}, {165, 1}, {180, 0}},   {{135, 0}, {180, 1}, {195, 0}},
};

// Converts speed units to km/h: the first-gear band end of 30 units lies at 45 km/h.
constexpr float kOpponentSpeedOfGear = 1.5f;

}  // namespace

EngineRecord PlayerEngineRecord() {
    EngineRecord r;
    for (int g = 0; g < EngineRecord::kGearSlots; ++g) {
        for (const engine::Keyframe& key : kConstructedCurves[g]) r.gears[g].AddKey(key.time, key.value);
    }
    return r;
}

EngineRecord OpponentEngineRecord() {
    EngineRecord r;
    r.speedOfGear = kOpponentSpeedOfGear;
    // A stretch of 1 leaves the pattern's key times and bands as tabulated.
    EngineModel::BuildOpponentPattern(r, 1.0f);
    return r;
}

}  // namespace game
