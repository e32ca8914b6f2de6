#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/publisher/AnalyticsSink.h"

namespace game {

// Holds every event against the analytics register on its way to the real sink. A stray event
// still goes out (the back end may know better), but it is reported once per name on stderr
// and kept for whoever asks; the developer overlay lists the last events sent.
class RegisteredEventSink final : public AnalyticsSink {
public:
    static constexpr size_t kRecentEvents = 12;

    // `next` is not owned; nullptr keeps the events here only.
    explicit RegisteredEventSink(AnalyticsSink* next) : next_(next) {}

    void Send(const AnalyticsEvent& event) override;

    [[nodiscard]] const std::deque<AnalyticsEvent>& Recent() const { return recent_; }
    [[nodiscard]] int CountOf(const std::string& name) const;
    [[nodiscard]] const std::map<std::string, int>& Counts() const { return counts_; }
    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

private:
    AnalyticsSink* next_;
    std::deque<AnalyticsEvent> recent_;
    std::map<std::string, int> counts_;
    std::vector<std::string> problems_;
    std::set<std::string> reported_;
};

}  // namespace game
