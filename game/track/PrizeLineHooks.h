#pragma once

#include "game/track/MapTemplates.h"

namespace game {

// `hooks` with the prize lines (FinishXlines) and the finish confetti added after whatever they
// already do, so every map built with them pays out past its finish.
[[nodiscard]] MapTemplateHooks WithPrizeLines(MapTemplateHooks hooks);

}  // namespace game
