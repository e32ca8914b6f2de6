#pragma once

#include <string>

namespace game {

class Oskalo;

// The analytics events of the gearbox, so that the knob and the car report shifts and stalls
// in one format. `level` is the profile's level.
class GearEvents {
public:
    static constexpr const char* kChangedGear = "user_changedGear";
    static constexpr const char* kEngineStop = "user_engineStop";

    // Whole km/h, truncated toward zero, then " KMh": "36 KMh".
    [[nodiscard]] static std::string SpeedText(float kmh);

    // "previousGear" integer, "newGear" double, "currentSpeed" text.
    static void ChangedGear(Oskalo& analytics, int level, int previousGear, int newGear, float kmh);
    // "gear" integer, "currentSpeed" text.
    static void EngineStop(Oskalo& analytics, int level, int gear, float kmh);
};

}  // namespace game
