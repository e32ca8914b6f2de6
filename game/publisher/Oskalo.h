#pragma once

#include <string_view>

#include "game/publisher/Params.h"

namespace game {

class AnalyticsSink;

// The analytics entry points of one game session. Every call carries the level it happened
// on; the game passes no parameters to the three level calls. Without a sink events are dropped.
class Oskalo {
public:
    // Not owned; nullptr drops events. Returns the previous sink.
    AnalyticsSink* UseSink(AnalyticsSink* sink);

    void LevelStarted(int level, const Params* params = nullptr);
    void LevelCompleted(int level, const Params* params = nullptr);
    void LevelFailed(int level, const Params* params = nullptr);
    void Event(std::string_view name, int level, const Params* params = nullptr);
    void Event(std::string_view name, int level, const Params& params) { Event(name, level, &params); }

private:
    AnalyticsSink* sink_ = nullptr;
};

}  // namespace game
