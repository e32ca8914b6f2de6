/*
 * Tests the tighter limit first, so Good can only come out while goodSeconds is above
 * perfectSeconds; belowIdeal matters last.
 */
#include "game/vehicle/ShiftRating.h"

namespace game {

ShiftRating RateShift(float costSeconds, bool belowIdeal, const ShiftRatingThresholds& thresholds) {
    if (costSeconds <= thresholds.perfectSeconds) return ShiftRating::Perfect;
    if (costSeconds <= thresholds.goodSeconds) return ShiftRating::Good;
    return belowIdeal ? ShiftRating::Early : ShiftRating::Late;
}

}  // namespace game
