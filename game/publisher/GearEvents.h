#pragma once

#include <string>
#include <string_view>

namespace game {

class Oskalo;

// The analytics events of the gearbox, so that the knob and the car report shifts and stalls
// in one format. `level` is the profile's level.
class GearEvents {
public:
    static constexpr const char* kChangedGear = "user_changedGear";
    static constexpr const char* kEngineStop = "user_engineStop";
    static constexpr const char* kShiftRated = "user_shiftRated";

    // Whole km/h, truncated toward zero, then " KMh": "36 KMh".
    [[nodiscard]] static std::string SpeedText(float kmh);

    // "previousGear" integer, "newGear" double, "currentSpeed" text.
    static void ChangedGear(Oskalo& analytics, int level, int previousGear, int newGear, float kmh);
    // "gear" integer, "currentSpeed" text.
    static void EngineStop(Oskalo& analytics, int level, int gear, float kmh);
    // "gear" integer (the gear left), "rating" text, "timeLost" double (seconds), "currentSpeed" text.
    static void ShiftRated(Oskalo& analytics, int level, int gear, std::string_view rating, float timeLost, float kmh);
};

}  // namespace game
