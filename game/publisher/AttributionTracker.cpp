/*
 * Keeps reported tokens in call order, repeats included, and logs each one.
 */
#include "game/publisher/AttributionTracker.h"

#include "engine/core/Log.h"

namespace game {

void AttributionTracker::TrackEvent(const std::string& token) {
    tracked.push_back(token);
    engine::Log::Debug("attribution event " + token);
}

}  // namespace game
