#pragma once

#include <functional>

#include "engine/platform/Device.h"

namespace game {

class Profile;

// The game's one road to the vibration motor: every buzz goes through here so that the
// player's vibration setting is honoured in a single place. One per game session.
class Haptics {
public:
    using Motor = std::function<void(int milliseconds)>;

    explicit Haptics(const Profile& profile) : profile_(profile) {}
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Buzzes for `milliseconds` while the profile's Vibration is 1; otherwise nothing.
    void Vibrate(int milliseconds);

    // Replaces the device motor (tests listen here); an empty motor restores the device's.
    // Returns the previous one.
    Motor UseMotor(Motor motor);

private:
    const Profile& profile_;
    Motor motor_;
    engine::VibrationMotor device_;
};

}  // namespace game
