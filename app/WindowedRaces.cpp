#include "app/WindowedRaces.h"

#include <cstdio>
#include <utility>

#include "app/GameServices.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameSession.h"

namespace app {

WindowedRaces::WindowedRaces(const Options& options, std::optional<RaceReplay> replay)
    : options_(options), replay_(std::move(replay)) {
    if (replay_) feed_.emplace(*replay_);
}

std::string WindowedRaces::Prepare(engine::World& world) {
    // Before the drive mode asked for goes into the tuning: the replay names that on its own.
    tuningDigest_ = TuningDigest(game::Session(world).tuning);
    if (!replay_) return {};
    replayStartPending_ = true;
    return ReplayProblem(*replay_, tuningDigest_);
}

RaceBuildHook WindowedRaces::BeforeRace() {
    return [this](engine::World& world) {
        if (replay_) {
            // Only the recorded race starts from the recording.
            if (!replayStartPending_) return;
            replayStartPending_ = false;
            replay_->RestoreStart(world);
            return;
        }
        nextStart_ = RaceReplay{};
        nextStart_.tuningDigest = tuningDigest_;
        nextStart_.ads = options_.ads;
        nextStart_.driveMode = options_.driveMode;
        nextStart_.CaptureStart(world);
    };
}

void WindowedRaces::StartReplay(engine::World& world) {
    world.LoadSceneNow(game::kRaceSceneIndex);
    watchedLoad_ = world.Scenes().LoadCount();
    watch_ = std::make_unique<RaceWatch>(world, /*trace=*/false, /*keepTrace=*/false);
    watch_->Observe();
}

float WindowedRaces::FeedNextFrame(engine::World& world) { return feed_->Feed(world, raceFrame_ + 1); }

void WindowedRaces::NoteFocus(bool focused) {
    if (!replay_ && watchedLoad_ >= 0) recording_.focus.push_back({raceFrame_ + 1, focused});
}

void WindowedRaces::NoteText(const std::vector<engine::TextEdit>& edits) {
    if (replay_ || watchedLoad_ < 0) return;
    for (const engine::TextEdit& edit : edits) recording_.texts.push_back({raceFrame_ + 1, edit});
}

void WindowedRaces::AfterFrame(engine::World& world, float seconds) {
    if (replayOver_ || world.Scenes().ActiveSceneIndex() != game::kRaceSceneIndex) return;
    if (world.Scenes().LoadCount() != watchedLoad_) {
        // A new load: the race before it ended with its result button.
        if (watchedLoad_ >= 0) {
            watch_->report.completed = true;
            Finish(world);
            if (replayOver_) return;
        }
        watchedLoad_ = world.Scenes().LoadCount();
        watch_ = std::make_unique<RaceWatch>(world, /*trace=*/false, /*keepTrace=*/false);
        recording_ = std::move(nextStart_);
        nextStart_ = RaceReplay{};
        raceFrame_ = 0;
    } else {
        ++raceFrame_;
        if (!replay_) recording_.RecordFrame(raceFrame_, seconds, *world.GetSubsystem<engine::Input>());
    }
    watch_->Observe();
    // A person may wait on the pre-race screen as long as they like; only a replay, which
    // nobody plays, is given up as a headless race is.
    if (replay_ && watch_->TimedOut()) Finish(world);
}

void WindowedRaces::Finish(engine::World& world) {
    const RaceReport report = watch_->Result(triplesPaid_);
    std::printf("%s\n", report.ToJsonLine().c_str());
    std::fflush(stdout);
    if (replay_) {
        replayOver_ = true;
        return;
    }
    const GameServices* services = world.Find<GameServices>();
    if (!report.completed || replayWarned_ || options_.memoryProfile || !services || services->DataDir().empty())
        return;
    const game::Profile& profile = game::Session(world).profile;
    std::string error;
    if (!KeepRaceReplay(services->DataDir(), recording_, report.level, recording_.SetsNewBest(profile, report.level),
                        profile.BestTimes(), error)) {
        // The race itself is fine; only its replay is lost, so the game goes on.
        std::fprintf(stderr, "redline: %s\n", error.c_str());
        replayWarned_ = true;
    }
}

}  // namespace app
