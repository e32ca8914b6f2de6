#pragma once

#include <vector>

#include "game/publisher/AnalyticsSink.h"

namespace game {

// Keeps every event, for tests that check what the game reported.
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }

    [[nodiscard]] const std::vector<AnalyticsEvent>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    std::vector<AnalyticsEvent> events;
};

}  // namespace game
