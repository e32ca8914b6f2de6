#pragma once

#include <string>
#include <vector>

namespace engine {
class UiSystem;
}

namespace game {

class RegisteredEventSink;
class RemoteConfig;

// The developer overlay's (F1) view of what a designer tunes and what the game reports: every
// tuning value read so far as it is in force, those from the tuning file marked, and the last
// events sent with their parameters.
class TelemetryOverlay {
public:
    // "* key = value  (file)" for a value from the tuning file, "  key = value" for a default;
    // one line per key and default read, in reading order.
    [[nodiscard]] static std::vector<std::string> TuningLines(const RemoteConfig& tuning);
    // The last events, newest first: "name  L3  param=value ...".
    [[nodiscard]] static std::vector<std::string> EventLines(const RegisteredEventSink& events);

    // Both sections in the overlay of `ui`; the sources must outlive it.
    static void Add(engine::UiSystem& ui, const RemoteConfig& tuning, const RegisteredEventSink& events);
};

}  // namespace game
