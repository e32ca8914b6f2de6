/*
 * Follows one load of the race scene by polling it: each Observe call reads the race context and
 * turns changes since the previous call into report fields. The members startedAt_, exploded_ and
 * resultSeen_ remember what earlier calls saw, so a change that comes and goes between two calls
 * is missed. Result later completes a copy of the report with figures read from the profile and
 * the advert events at that moment.
 */
#include "app/RaceWatch.h"

#include <cstdio>

#include "app/GameServices.h"
#include "game/ads/RegisteredEventSink.h"
#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"

namespace app {
namespace {

// A race that has not reached the finish after this much game time is given up.
constexpr double kRaceTimeLimitSeconds = 120.0;

}  // namespace

void RaceWatch::Observe() {
    const double now = world_.clock().time;
    // Set before the early return below, so the time limit also runs while the level or the player
    // is still absent.
    if (loadedAt_ < 0) loadedAt_ = now;
    const game::RaceContext& race = game::Race(world_);
    game::LevelManager* level = race.levelManager.Get();
    game::Player* player = race.player.Get();
    if (!level || !player) return;
    // Read until it is non-zero and then kept, so a later change of the profile's level does not
    // relabel this race.
    if (report.level == 0) report.level = game::Session(world_).profile.Level();
    if (level->mapNumber > 0) report.map = level->mapNumber;
    if (startedAt_ < 0 && race.state == game::GameState::Normal) {
        startedAt_ = now;
        report.opponents = static_cast<int>(level->enemiesSlider.size());
    }
    // Only the change counts: an engine that stays blown for 50 frames adds one explosion, and its
    // return to running adds one continue. That is why exploded_ is updated after both tests.
    if (player->Exploded() && !exploded_) ++report.explosions;
    if (!player->Exploded() && exploded_) ++report.continues;
    exploded_ = player->Exploded();
    const float z = player->transform().Position().z;
    if (startedAt_ >= 0) TraceSecond(now - startedAt_, *player, z);
    if (const game::ShiftCoach* coach = player->GetComponent<game::ShiftCoach>()) CopyShifts(coach->Trace());
    // The first frame at or past the line is taken, so time and speed are as fine as one frame.
    // Without a seen start, raceSeconds stays empty.
    if (!report.finished && level->finishLine && z >= level->finishLine->transform().Position().z) {
        report.finished = true;
        report.finishKmh = player->KMh;
        if (startedAt_ >= 0) report.raceSeconds = now - startedAt_;
    }
    const game::ResultCard* card = race.resultCard.Get();
    // A screen point for the button is the sign that the panel offers the way on; the result is
    // copied once, at that frame.
    if (!resultSeen_ && card && card->ResultButtonScreenPoint()) {
        resultSeen_ = true;
        report.won = game::Session(world_).profile.LevelStatus() == 1;
        if (race.isPlayerFinishLine) report.place = race.playerFinishIndex + 1;
        report.lastKmh = player->lastKmh;
        report.lastMultiplier = player->lastMultiplier;
        report.levelMoney = player->levelMoney;
    }
}

// Counted from the load and not from the start, so a race that never starts also times out.
bool RaceWatch::TimedOut() const { return loadedAt_ >= 0 && world_.clock().time - loadedAt_ > kRaceTimeLimitSeconds; }

RaceReport RaceWatch::Result(int& triplesPaid) const {
    RaceReport result = report;
    result.coins = game::Session(world_).profile.TotalCoin();
    // Known from its completed video, apart from the coins it adds.
    const GameServices* services = world_.Find<GameServices>();
    // The count covers the whole run, so the race's own prize shows as a rise: 2 before and 3 now
    // means tripled. A race not won leaves the field empty, but the caller's count still moves on.
    const int paid = services ? services->Events().CountOf("rw_CLAIMX3_completed") : 0;
    if (result.won.value_or(false)) result.tripled = paid > triplesPaid;
    triplesPaid = paid;
    return result;
}

void RaceWatch::CopyShifts(const game::RaceTrace& from) {
    report.shifts = from.counts;
    report.timeLost = from.timeLost;
    if (!keepTrace_) return;
    // Both lists only grow, so each frame appends what is new; a shorter list is another car's.
    if (from.samples.size() < trace.samples.size() || from.shifts.size() < trace.shifts.size()) {
        trace = game::RaceTrace{};
    }
    // With 300 samples held and 302 in the source, this appends the last two. The reset above must
    // come first, as an offset beyond the source's end would be invalid.
    trace.samples.insert(trace.samples.end(), from.samples.begin() + static_cast<long>(trace.samples.size()),
                         from.samples.end());
    trace.shifts.insert(trace.shifts.end(), from.shifts.begin() + static_cast<long>(trace.shifts.size()),
                        from.shifts.end());
    trace.counts = from.counts;
    trace.timeLost = from.timeLost;
}

void RaceWatch::TraceSecond(double raceTime, const game::Player& player, float z) {
    if (!trace_ || raceTime < nextTrace_) return;
    // Prints the whole second that was due, not the exact race time: at 3.02 s the line says 3.
    // One call prints at most one line, so after a long frame the following calls catch up.
    std::fprintf(stderr, "{\"t\":%.0f,\"kmh\":%.1f,\"gear\":%d,\"z\":%.1f}\n", nextTrace_, player.KMh,
                 player.currentGear, z);
    nextTrace_ += 1.0;
}

}  // namespace app
