#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/vehicle/ShiftRating.h"

namespace app {

// What one headless race reached; fields it did not reach stay empty and print as null.
struct RaceReport {
    int level = 0;
    std::optional<int> map;
    std::optional<int> opponents;
    std::optional<bool> won;
    std::optional<int> place;
    std::optional<int> lastKmh;
    std::optional<int> lastMultiplier;
    std::optional<int> levelMoney;
    // A won race: whether the triple prize was paid (its rewarded video watched to the end).
    std::optional<bool> tripled;
    std::optional<double> raceSeconds;
    int coins = 0;
    // Speed as the car crossed the finish position, and whether it got there at all.
    std::optional<double> finishKmh;
    bool finished = false;
    // The race played to its end: the result was shown and the way on taken (the next race, or
    // a retry, loaded). A run cut short by --frames, or a race given up as stuck, is not.
    bool completed = false;
    // Engines blown in this load of the race, and how many of them were continued.
    int explosions = 0;
    int continues = 0;
    // Upshifts by rating (PERFECT, GOOD, EARLY, LATE) and the seconds they cost together.
    std::array<int, game::kShiftRatingCount> shifts{};
    double timeLost = 0.0;

    // {"level":L,"map":M,"opponents":N,"won":true,…} on one line.
    [[nodiscard]] std::string ToJsonLine() const;
};

}  // namespace app
