#pragma once

#include <array>
#include <vector>

#include "game/vehicle/ShiftRating.h"

namespace game {

// The player's car in one physics step of the race. `ratio` is the engine-speed ratio of the
// engaged gear (0 at the bottom of its band, 1 at the red line; the model has no crank speed),
// `z` the distance along the track, `throttle` the engine input.
struct TraceSample {
    float time = 0.0f;
    float kmh = 0.0f;
    float ratio = 0.0f;
    int gear = 0;
    float z = 0.0f;
    float throttle = 0.0f;
};

// One upshift: the gear left, the speed it was left at, the ideal speed of that gear and the
// seconds the difference cost.
struct RatedShift {
    float time = 0.0f;
    int fromGear = 0;
    float kmh = 0.0f;
    float ratio = 0.0f;
    float idealKmh = 0.0f;
    float costSeconds = 0.0f;
    ShiftRating rating = ShiftRating::Perfect;
};

// What the car recorded of one race, from the green light on.
struct RaceTrace {
    std::vector<TraceSample> samples;
    std::vector<RatedShift> shifts;
    std::array<int, kShiftRatingCount> counts{};
    float timeLost = 0.0f;
};

}  // namespace game
