/*
 * Fills the per-gear torque curves and speed bands of an opponent's gearbox from one constant
 * table, multiplying the speeds by a stretch factor.
 */
#include "game/vehicle/TorqueAdjustmentClassFree.h"

namespace game {
namespace {

// One row per gear, unstretched: three curve keys (time:value) and the band min/ideal/max.
// From gear 4 on the rows follow 15(g-3):0, 15g:1, 15(g+1):0 and 15(g-1), 15g, 15(g+1).
struct PatternRow {
    engine::Keyframe keys[3];
    float minVelocity;
    float idealVelocity;
    float maxVelocity;
};

// Row 0 is gear 1. The first three gears keep a factor above zero at speed 0; the later ones start
// from a zero key.
constexpr PatternRow kPattern[TorqueAdjustmentClassFree::kGearSlots] = {
    {{{0, 1.5f}, {10, 2}, {30, 0}}, 0, 10, 30},
    {{{0, 0.2f}, {30, 1}, {45, 0}}, 15, 30, 45},
    {{{0, 0.2f}, {45, 1}, {60, 0}}, 30, 45, 60},
    {{{15, 0}, {60, 1}, {75, 0}}, 45, 60, 75},
    {{{30, 0}, {75, 1}, {90, 0}}, 60, 75, 90},
    {{{45, 0}, {90, 1}, {105, 0}}, 75, 90, 105},
    {{{60, 0}, {105, 1}, {120, 0}}, 90, 105, 120},
    {{{75, 0}, {120, 1}, {135, 0}}, 105, 120, 135},
    {{{90, 0}, {135, 1}, {150, 0}}, 120, 135, 150},
    {{{105, 0}, {150, 1}, {165, 0}}, 135, 150, 165},
    {{{120, 0}, {165, 1}, {180, 0}}, 150, 165, 180},
    {{{135, 0}, {180, 1}, {195, 0}}, 165, 180, 195},
};

}  // namespace

TorqueAdjustmentClassFree::TorqueAdjustmentClassFree() { BuildGearPattern(1.0f); }

// Scales from the table and not from the current values, so repeated calls do not compound. With a
// stretch of 2, gear 4's keys 15, 60, 75 become 30, 120, 150.
void TorqueAdjustmentClassFree::BuildGearPattern(float stretch) {
    for (int g = 0; g < kGearSlots; ++g) {
        const PatternRow& row = kPattern[g];
        // A fresh curve for each gear, so a rebuild replaces the old keys instead of adding to
        // them.
        engine::AnimationCurve curve;
        for (const engine::Keyframe& key : row.keys) curve.AddKey(key.time * stretch, key.value);
        gears[g] = std::move(curve);
        minVelocityGears[g] = row.minVelocity * stretch;
        idealVelocityGears[g] = row.idealVelocity * stretch;
        maxVelocityGears[g] = row.maxVelocity * stretch;
    }
}

}  // namespace game
