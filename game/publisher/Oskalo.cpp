/*
 * Builds one AnalyticsEvent per call and passes it straight to the current sink; the level calls
 * only fix the event name.
 */
#include "game/publisher/Oskalo.h"

#include <utility>

#include "game/publisher/AnalyticsSink.h"

namespace game {

AnalyticsSink* Oskalo::UseSink(AnalyticsSink* sink) { return std::exchange(sink_, sink); }

void Oskalo::LevelStarted(int level, const Params* params) { Event("LevelStarted", level, params); }
void Oskalo::LevelCompleted(int level, const Params* params) { Event("LevelCompleted", level, params); }
void Oskalo::LevelFailed(int level, const Params* params) { Event("LevelFailed", level, params); }

void Oskalo::Event(std::string_view name, int level, const Params* params) {
    if (!sink_) return;
    // The parameters are copied into the event, and a null pointer becomes an empty bag.
    AnalyticsEvent event{std::string(name), level, params ? *params : Params()};
    sink_->Send(event);
}

}  // namespace game
