/*
 * Wraps two of the map hooks: each first runs the callback it already had, if any, then lets
 * FinishXlines dress the line across the road's width. The other hooks pass through unchanged.
 */
#include "game/track/PrizeLineHooks.h"

#include <utility>

#include "game/vehicle/FinishXlines.h"

namespace game {

MapTemplateHooks WithPrizeLines(MapTemplateHooks hooks) {
    hooks.onPrizeLineBuilt = [before = std::move(hooks.onPrizeLineBuilt)](engine::GameObject& line, int carpanMiktari) {
        if (before) before(line, carpanMiktari);
        FinishXlines::Attach(line, carpanMiktari, MapTemplates::kRoadWidth);
    };
    hooks.onFinishLineBuilt = [before = std::move(hooks.onFinishLineBuilt)](engine::GameObject& line) {
        if (before) before(line);
        FinishXlines::DressFinishLine(line, MapTemplates::kRoadWidth);
    };
    return hooks;
}

}  // namespace game
