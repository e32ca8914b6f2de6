/*
 * Drops a buzz unless the profile's setting is 1, then sends it to the replacement motor if one is
 * set, otherwise to the device.
 */
#include "game/profile/Haptics.h"

#include <utility>

#include "game/profile/Profile.h"

namespace game {

void Haptics::Vibrate(int milliseconds) {
    if (profile_.Vibration() != 1) return;
    if (motor_) {
        motor_(milliseconds);
    } else {
        device_.Vibrate(milliseconds);
    }
}

Haptics::Motor Haptics::UseMotor(Motor motor) { return std::exchange(motor_, std::move(motor)); }

}  // namespace game
