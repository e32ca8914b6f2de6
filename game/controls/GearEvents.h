#pragma once

#include <string>

namespace game {

// The analytics events of the gearbox, so that the knob and the car report shifts and stalls
// in one format.
class GearEvents {
public:
    static constexpr const char* kChangedGear = "user_changedGear";
    static constexpr const char* kEngineStop = "user_engineStop";

    // Whole km/h, truncated toward zero, then " KMh": "36 KMh".
    [[nodiscard]] static std::string SpeedText(float kmh);

    // "previousGear" integer, "newGear" double, "currentSpeed" text; level is the profile's.
    static void ChangedGear(int previousGear, int newGear, float kmh);
    // "gear" integer, "currentSpeed" text.
    static void EngineStop(int gear, float kmh);
};

}  // namespace game
