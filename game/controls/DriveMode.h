#pragma once

#include "game/profile/Profile.h"

namespace game {

// How the player shifts; the profile's DriveMode holds the number.
enum class DriveMode {
    Drag = 0,     // press the knob and drag it over neighbouring gates
    EasyTap = 1,  // tap any gate; the knob travels through the neutral rail to it
    Swipe = 2,    // swipe diagonally on the drive panel; dragging the knob works too
    Tap = 3,      // tap a gate; the knob steps one gear at a time to it
};

[[nodiscard]] inline DriveMode CurrentDriveMode(const Profile& profile) {
    return static_cast<DriveMode>(profile.DriveMode());
}

// Drag and easy tap use the pattern with a neutral gate; swipe and tap the zigzag without one.
[[nodiscard]] inline bool HasNeutralGate(DriveMode mode) {
    return mode == DriveMode::Drag || mode == DriveMode::EasyTap;
}

}  // namespace game
