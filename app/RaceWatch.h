#pragma once

#include "app/RaceReport.h"
#include "game/vehicle/RaceTrace.h"

namespace engine {
class World;
}
namespace game {
class Player;
}

namespace app {

// Watches one load of the race scene from outside, the way a race official would: the level
// raced, the start, the crossing of the finish position, and the result once its panel offers
// the way on. The player (a person or the computer) presses that button; the payout and the
// reload follow. Called after every frame of the load.
class RaceWatch {
public:
    RaceWatch(engine::World& world, bool trace, bool keepTrace) : world_(world), trace_(trace), keepTrace_(keepTrace) {}

    void Observe();
    [[nodiscard]] bool TimedOut() const;
    // The report as the race's line gives it: with the coins held after it and whether its
    // triple prize was paid. `triplesPaid` is the count of triple prizes paid before this race
    // in the run, and becomes the count after it.
    [[nodiscard]] RaceReport Result(int& triplesPaid) const;

    RaceReport report;
    // The coach's trace as far as it got; the race scene (and the coach) is gone by the time
    // the race's line is written.
    game::RaceTrace trace;

private:
    void CopyShifts(const game::RaceTrace& from);
    void TraceSecond(double raceTime, const game::Player& player, float z);

    engine::World& world_;
    bool trace_;
    bool keepTrace_;
    // Game times of the scene load and of the start; negative until they happen.
    double loadedAt_ = -1.0;
    double startedAt_ = -1.0;
    double nextTrace_ = 0.0;
    bool resultSeen_ = false;
    bool exploded_ = false;
};

}  // namespace app
