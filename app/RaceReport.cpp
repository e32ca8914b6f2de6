/*
 * Turns a finished report into one line of JSON, with the keys in the order they are assigned
 * because ordered_json keeps insertion order. Optional fields that were never set print as null,
 * so every line has the same keys.
 */
#include "app/RaceReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/vehicle/ShiftRating.h"

namespace app {
namespace {
template <class T>
nlohmann::json OrNull(const std::optional<T>& v) {
    // Both branches are spelled out as json so that the conditional has one type; a bare value and
    // nullptr would not share one.
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}
// Dividing by the inverse step keeps the result the nearest double to the short decimal.
double Round(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }
}  // namespace

std::string RaceReport::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["map"] = OrNull(map);
    j["opponents"] = OrNull(opponents);
    j["won"] = OrNull(won);
    j["place"] = OrNull(place);
    j["lastKmh"] = OrNull(lastKmh);
    j["lastMultiplier"] = OrNull(lastMultiplier);
    j["levelMoney"] = OrNull(levelMoney);
    j["tripled"] = OrNull(tripled);
    // Kept to hundredths: 73.456 becomes 7345.6, rounds to 7346 and prints as 73.46.
    j["raceSeconds"] = raceSeconds ? nlohmann::ordered_json(Round(*raceSeconds, 100)) : nlohmann::ordered_json(nullptr);
    j["coins"] = coins;
    j["finished"] = finished;
    j["completed"] = completed;
    j["finishKmh"] = finishKmh ? nlohmann::ordered_json(Round(*finishKmh, 10)) : nlohmann::ordered_json(nullptr);
    j["explosions"] = explosions;
    j["continues"] = continues;
    nlohmann::ordered_json byRating = nlohmann::ordered_json::object();
    // The index ties a name to its count, so the names and the shifts array must keep the same
    // order.
    for (int r = 0; r < game::kShiftRatingCount; ++r) byRating[std::string(game::kShiftRatingNames[r])] = shifts[r];
    j["shifts"] = byRating;
    j["timeLost"] = Round(timeLost, 1000);
    return j.dump();
}

}  // namespace app
