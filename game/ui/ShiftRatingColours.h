#pragma once

#include <array>

#include "engine/core/Color.h"
#include "game/ui/Widgets.h"
#include "game/vehicle/ShiftRating.h"

namespace game {

// Each rating in one colour wherever it shows: green PERFECT, blue GOOD, gold EARLY, red LATE.
[[nodiscard]] inline engine::Color ShiftRatingColour(ShiftRating rating) {
    const std::array<engine::Color, kShiftRatingCount> colours = {widgets::kGreen, engine::Color::FromHex(0x5AC8FA),
                                                                  widgets::kGold, widgets::kRed};
    return colours[static_cast<int>(rating)];
}

}  // namespace game
