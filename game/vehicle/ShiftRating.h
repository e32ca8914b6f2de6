#pragma once

#include <array>
#include <string_view>

namespace game {

// How an upshift went, by the time it cost against the ideal shift point of its gear.
enum class ShiftRating { Perfect, Good, Early, Late };

inline constexpr int kShiftRatingCount = 4;
// The label the player sees and the analytics send, in enum order.
inline constexpr std::array<std::string_view, kShiftRatingCount> kShiftRatingNames = {"PERFECT", "GOOD", "EARLY",
                                                                                      "LATE"};

// Seconds of cost up to which a shift still rates PERFECT, and GOOD.
struct ShiftRatingThresholds {
    float perfectSeconds = 0.02f;
    float goodSeconds = 0.08f;
};

// PERFECT or GOOD by the cost alone; past GOOD, EARLY or LATE by which side of the ideal
// speed the shift fell.
[[nodiscard]] ShiftRating RateShift(float costSeconds, bool belowIdeal, const ShiftRatingThresholds& thresholds);
[[nodiscard]] inline std::string_view ShiftRatingName(ShiftRating rating) {
    return kShiftRatingNames[static_cast<int>(rating)];
}

}  // namespace game
