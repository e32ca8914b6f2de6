/*
 * Builds the gearbox's analytics events, each from a fresh bag of parameters that goes to
 * Oskalo::Event within the same call. The three share SpeedText, so they all spell the speed
 * alike.
 */
#include "game/publisher/GearEvents.h"

#include "game/publisher/Oskalo.h"
#include "game/publisher/Params.h"

namespace game {

// The cast drops the fraction instead of rounding: 45.9 gives "45 KMh".
std::string GearEvents::SpeedText(float kmh) { return std::to_string(static_cast<int>(kmh)) + " KMh"; }

void GearEvents::ChangedGear(Oskalo& analytics, int level, int previousGear, int newGear, float kmh) {
    Params params = Params::New();
    params.Set("previousGear", previousGear);
    // A double on purpose: the dashboards were built on that kind.
    params.Set("newGear", static_cast<double>(newGear));
    params.Set("currentSpeed", SpeedText(kmh));
    analytics.Event(kChangedGear, level, params);
}

void GearEvents::EngineStop(Oskalo& analytics, int level, int gear, float kmh) {
    Params params = Params::New();
    params.Set("gear", gear);
    params.Set("currentSpeed", SpeedText(kmh));
    analytics.Event(kEngineStop, level, params);
}

void GearEvents::ShiftRated(Oskalo& analytics, int level, int gear, std::string_view rating, float timeLost,
                            float kmh) {
    Params params = Params::New();
    params.Set("gear", gear);
    // A string_view does not convert to std::string by itself, so the copy is spelled out.
    params.Set("rating", std::string(rating));
    params.Set("timeLost", static_cast<double>(timeLost));
    params.Set("currentSpeed", SpeedText(kmh));
    analytics.Event(kShiftRated, level, params);
}

}  // namespace game
