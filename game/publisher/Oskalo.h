#pragma once

#include <string_view>

#include "game/publisher/Params.h"

namespace game {

class AnalyticsSink;

// The analytics entry points. Every call carries the level it happened on; the game passes no
// parameters to the three level calls. Without an installed sink events are dropped.
class Oskalo {
public:
    // Not owned; nullptr drops events. Returns the previous sink.
    static AnalyticsSink* UseSink(AnalyticsSink* sink);

    static void LevelStarted(int level, const Params* params = nullptr);
    static void LevelCompleted(int level, const Params* params = nullptr);
    static void LevelFailed(int level, const Params* params = nullptr);
    static void Event(std::string_view name, int level, const Params* params = nullptr);
    static void Event(std::string_view name, int level, const Params& params) { Event(name, level, &params); }
};

}  // namespace game
