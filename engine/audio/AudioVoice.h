#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

// The vocabulary shared by the audio backends. A voice is one sound being played: an OpenAL
// source on a sound card, or a software clock on the silent backend. Audio sources own voices
// by id and give them back when they go.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoicePlayback { Stopped, Playing, Paused };

// Everything about a voice that may change while it plays. Positions are in world space
// (y up, x right, z forward); the backend converts to its own axes.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    glm::vec3 position{0.0f};
    // Inverse distance, clamped: full gain inside minDistance, gain minDistance / distance
    // beyond it, no further fall-off past maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    bool operator==(const VoiceParams&) const = default;
};

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float gain = 1.0f;
};

}  // namespace engine
