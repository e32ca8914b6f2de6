#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RaceReplay.h"
#include "app/RaceReport.h"
#include "app/RaceWatch.h"
#include "game/vehicle/RaceTrace.h"

namespace engine {
class World;
}

namespace app {

// The whole game without a window, one frame at a time: its own world (seeded with
// options.seed), services opened from options.dataDir, the launch scene first and a computer
// player in every race scene, playing options.races races. Each finished race leaves one JSON
// result line. Nothing of it lives outside its world, so several can run side by side.
// Every race is recorded as it is played; given a replay, the game plays that one race from
// its recorded events instead of a computer player.
class HeadlessGame {
public:
    explicit HeadlessGame(const Options& options, const RaceReplay* replay = nullptr);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Plays one frame of 1/60 s; false once the races are done or the frame limit is reached
    // (the frame is then not played, and the race in progress leaves its line as it stands).
    bool Step();
    // The result lines of the races finished since the last call, oldest first.
    [[nodiscard]] std::vector<std::string> TakeLines();
    // The same races as reports, with the profile's upgrades as each race ended.
    struct FinishedRace {
        RaceReport report;
        int engineUpgrade = 0;
        int transmissionUpgrade = 0;
        int coolerUpgrade = 0;
        // The car raced (the profile's selected car).
        int car = 0;
        // The player's steps and shifts, kept only when the options ask for telemetry.
        game::RaceTrace trace;
        // The race from the start of its scene, so it can be played again.
        RaceReplay replay;
        // The race set its level's best time.
        bool newBest = false;
    };
    [[nodiscard]] std::vector<FinishedRace> TakeRaces();

    [[nodiscard]] engine::World& World() { return *world_; }
    // Why the replay given cannot be played here (empty when it can, or when there is none);
    // the game then plays nothing.
    [[nodiscard]] const std::string& ReplayProblem() const { return replayProblem_; }
    [[nodiscard]] std::filesystem::path DataDir() const;

private:
    void Finish();
    // Pays options.offlineHoursPerRace of time away as offline earnings.
    void PayTimeAway();

    Options options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<RaceWatch> watch_;
    std::vector<FinishedRace> races_;
    int done_ = 0;
    int triplesBefore_ = 0;
    int frames_ = 0;
    int watchedLoad_ = -1;
    bool stopped_ = false;
    // The race being recorded, and the start of the one the last scene build began.
    RaceReplay recording_;
    RaceReplay nextStart_;
    unsigned long long tuningDigest_ = 0;
    // Frames played since the race scene was built.
    int raceFrame_ = 0;
    std::optional<RaceReplay> replay_;
    std::optional<ReplayFeed> feed_;
    bool replayStartPending_ = false;
    std::string replayProblem_;
};

}  // namespace app
