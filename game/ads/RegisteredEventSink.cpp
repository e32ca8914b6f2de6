/*
 * Checks each event against the register, then counts, remembers and forwards it whether or not it
 * matched.
 */
#include "game/ads/RegisteredEventSink.h"

#include "engine/core/Log.h"
#include "game/ads/AnalyticsEvents.h"

namespace game {

void RegisteredEventSink::Send(const AnalyticsEvent& event) {
    if (std::string problem = AnalyticsEvents::Problem(event); !problem.empty()) {
        // insert tells whether the name is new, so each event name is logged once while problems_
        // receives every mismatch.
        if (reported_.insert(event.name).second) engine::Log::Error("analytics: " + problem);
        problems_.push_back(std::move(problem));
    }
    ++counts_[event.name];
    recent_.push_back(event);
    // Drops the oldest event, keeping at most kRecentEvents.
    if (recent_.size() > kRecentEvents) recent_.pop_front();
    if (next_) next_->Send(event);
}

int RegisteredEventSink::CountOf(const std::string& name) const {
    const auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace game
