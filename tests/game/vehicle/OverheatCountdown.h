#pragma once

#include "game/session/GameSession.h"
#include "game/vehicle/Player.h"

namespace game::testing {

// The overheat countdown as the car itself runs it, for tests that need a car counting down:
// the opponents, the wheels and the camera read a counting car and a blown one alike. Without a
// cooler the blast comes engineBombTime (3 s) after the start; `coolerLevel` stretches that by
// the tuned 0.25 s a level, for tests that hold the state longer.
inline void StartOverheatCountdown(Player& car, int coolerLevel = 0) {
    Session(car).profile.SetCoolerUpgrade(coolerLevel);
    car.ApplyCoolerUpgrade();
    car.StartRoutine(car.BombEngineTimer());
}

// Stopping the car's routines is what ends a countdown short of the blast.
inline void EndOverheatCountdown(Player& car) { car.StopAllRoutines(); }

}  // namespace game::testing
