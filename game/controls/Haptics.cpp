/*
 * Checks the profile's Vibration setting first, then sends the buzz to the installed motor, or to
 * the device when none is installed.
 */
#include "game/controls/Haptics.h"

#include <utility>

#include "engine/platform/Device.h"
#include "game/profile/GameManager.h"

namespace game {
namespace {

Haptics::Motor& InstalledMotor() {
    static Haptics::Motor motor;
    return motor;
}

}  // namespace

void Haptics::Vibrate(int milliseconds) {
    if (GameManager::Vibration() != 1) return;
    if (const Motor& motor = InstalledMotor()) {
        motor(milliseconds);
    } else {
        engine::Device::Vibrate(milliseconds);
    }
}

// The old motor is handed out whole, so passing it back in later restores the earlier state.
Haptics::Motor Haptics::UseMotor(Motor motor) { return std::exchange(InstalledMotor(), std::move(motor)); }

}  // namespace game
