#pragma once

#include <functional>

namespace game {

// The game's one road to the vibration motor: every buzz goes through here so that the
// player's vibration setting is honoured in a single place.
class Haptics {
public:
    using Motor = std::function<void(int milliseconds)>;

    // Buzzes for `milliseconds` while the profile's Vibration is 1; otherwise nothing.
    static void Vibrate(int milliseconds);

    // Replaces the device motor (tests listen here); an empty motor restores the device's.
    // Returns the previous one.
    static Motor UseMotor(Motor motor);
};

}  // namespace game
