#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

struct AnalyticsEvent;

enum class EventParamKind { Text, Integer, Double };

struct EventParam {
    std::string_view name;
    EventParamKind kind;
};

// One analytics event as the game sends it: its name and every parameter it carries, each of
// one kind. An event without parameters sends no bag.
struct EventDefinition {
    std::string_view name;
    std::span<const EventParam> params;
};

// The one register of analytics events: the three level calls, the named events of play, and
// the four events of each rewarded purpose ("rw_" + purpose + "_tapped" / "_completed" /
// "_skipped" / "_failed"). Every event leaving the game is held against it: the run's sink
// reports a stray one, the scene tests fail on one, and `redline --check-events` checks a file.
class AnalyticsEvents {
public:
    [[nodiscard]] static std::span<const EventDefinition> All();
    [[nodiscard]] static const EventDefinition* Find(std::string_view name);
    // Why `event` does not match its definition (unknown name, a parameter missing, unknown or
    // of another kind); empty when it matches.
    [[nodiscard]] static std::string Problem(const AnalyticsEvent& event);
};

}  // namespace game
