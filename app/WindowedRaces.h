#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameLaunch.h"
#include "app/RaceReplay.h"
#include "app/RaceWatch.h"

namespace engine {
class World;
}

namespace app {

// The races of a game in a window, as a headless run keeps them: each is recorded from the
// build of its scene, frame by frame with the time each frame took, and when it ends its line
// goes to stdout and its replay into the data folder. Given a replay instead, it plays that
// one race: each frame's recorded events and time, until the race is over.
class WindowedRaces {
public:
    WindowedRaces(const Options& options, std::optional<RaceReplay> replay);

    // Once the game services are open: why the replay cannot be played (empty when it can or
    // when there is none).
    [[nodiscard]] std::string Prepare(engine::World& world);
    // Runs at each build of the race scene (StartGame's hook).
    [[nodiscard]] RaceBuildHook BeforeRace();
    [[nodiscard]] bool Replaying() const { return replay_.has_value(); }
    // Replaying, once the game has started: builds the recorded race's scene.
    void StartReplay(engine::World& world);
    // Replaying: queues the next race frame's events and returns the time it is to advance.
    [[nodiscard]] float FeedNextFrame(engine::World& world);
    // The window's focus changed before the coming frame (a race pauses when it is lost).
    void NoteFocus(bool focused);
    // Text typed before the coming frame.
    void NoteText(const std::vector<engine::TextEdit>& edits);
    // After each frame, with the time it advanced the world.
    void AfterFrame(engine::World& world, float seconds);
    // The replayed race is over (its line printed).
    [[nodiscard]] bool ReplayOver() const { return replayOver_; }

private:
    void Finish(engine::World& world);

    Options options_;
    std::optional<RaceReplay> replay_;
    std::optional<ReplayFeed> feed_;
    bool replayStartPending_ = false;
    bool replayOver_ = false;
    unsigned long long tuningDigest_ = 0;
    std::unique_ptr<RaceWatch> watch_;
    // The race being recorded, and the start of the one the last scene build began.
    RaceReplay recording_;
    RaceReplay nextStart_;
    int watchedLoad_ = -1;
    int raceFrame_ = 0;
    int triplesPaid_ = 0;
    // One warning a run: a folder that refuses one replay refuses the next.
    bool replayWarned_ = false;
};

}  // namespace app
