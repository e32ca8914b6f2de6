#pragma once

#include <array>
#include <string_view>

namespace game {

// The sound effects played through AudioManager::Play.
enum class AudioClipName {
    Turn = 0,
    Confetti = 1,
    Fall = 2,
    ConnectedPin = 3,
    Victory = 4,
    Switch = 5,
    VictoryPanel = 6,
    TrafficSound = 7
};

inline constexpr int kAudioClipNameCount = 8;

// Resource name of each effect's clip, by value.
inline constexpr std::array<std::string_view, kAudioClipNameCount> kAudioClipResourceNames{
    "Sounds/confettiOLDD", "Sounds/confetti", "Sounds/falling",      "Sounds/tick",
    "Sounds/Victory",      "Sounds/switch",   "Sounds/victoryPanel", "Sounds/Race Countdown",
};

[[nodiscard]] constexpr std::string_view ResourceNameOf(AudioClipName name) {
    return kAudioClipResourceNames[static_cast<size_t>(name)];
}

}  // namespace game
