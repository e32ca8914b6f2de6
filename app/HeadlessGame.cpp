#include "app/HeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/EngineSetup.h"
#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/HeadlessRunner.h"
#include "app/RaceReport.h"
#include "app/RaceWatch.h"
#include "game/ads/RegisteredEventSink.h"
#include "game/economy/OfflineEarnings.h"
#include "game/profile/DateTimeText.h"
#include "game/profile/ProfileLimits.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameSession.h"

namespace app {

HeadlessGame::HeadlessGame(const Options& options, const RaceReplay* replay)
    : options_(options), world_(std::make_unique<engine::World>()) {
    if (replay) {
        replay_ = *replay;
        options_ = OptionsForReplay(options_, *replay);
        feed_.emplace(*replay_);
    }
    world_->SeedRandom(options_.seed);
    world_->SetUnseen(true);
    AddEngineSubsystems(*world_, RunMode::Headless);
    GameServices::Open(*world_, options_);
    // Before the drive mode asked for goes into the tuning: the replay names that on its own.
    tuningDigest_ = TuningDigest(game::Session(*world_).tuning);
    watch_ = std::make_unique<RaceWatch>(*world_, options_.trace, !options_.telemetryFile.empty());
    if (!replay_) {
        StartGame(*world_, options_, /*computerPlays=*/true, [this](engine::World& world) {
            nextStart_ = RaceReplay{};
            nextStart_.tuningDigest = tuningDigest_;
            nextStart_.ads = options_.ads;
            nextStart_.driveMode = options_.driveMode;
            nextStart_.CaptureStart(world);
        });
        return;
    }
    replayProblem_ = app::ReplayProblem(*replay_, tuningDigest_);
    if (!replayProblem_.empty()) return;
    replayStartPending_ = true;
    StartGame(*world_, options_, /*computerPlays=*/false, [this](engine::World& world) {
        // Only the recorded race starts from the recording; the load after it is the next race.
        if (!replayStartPending_) return;
        replayStartPending_ = false;
        replay_->RestoreStart(world);
    });
    world_->LoadSceneNow(game::kRaceSceneIndex);
    watchedLoad_ = world_->Scenes().LoadCount();
    watch_->Observe();
}

std::filesystem::path HeadlessGame::DataDir() const {
    const GameServices* services = world_->Find<GameServices>();
    return services ? services->DataDir() : std::filesystem::path();
}

HeadlessGame::~HeadlessGame() {
    // The watch reads the world; it goes first.
    watch_.reset();
    world_.reset();
}

void HeadlessGame::Finish() {
    const RaceReport report = watch_->Result(triplesBefore_);
    const game::Profile& profile = game::Session(*world_).profile;
    const bool newBest = recording_.SetsNewBest(profile, report.level);
    races_.push_back({report, profile.EngineUpgrade(), profile.TransmissionUpgrade(), profile.CoolerUpgrade(),
                      profile.SelectedCarIndex(), std::move(watch_->trace), std::move(recording_), newBest});
    recording_ = RaceReplay{};
    watch_->trace = game::RaceTrace{};
    ++done_;
    PayTimeAway();
}

// The player closes the game after the race and comes back options.offlineHoursPerRace later:
// the launch screen's rule pays the time away, and the coins are there for the next race.
void HeadlessGame::PayTimeAway() {
    if (options_.offlineHoursPerRace <= 0.0) return;
    game::GameSession& session = game::Session(*world_);
    game::Profile& profile = session.profile;
    // Any instant does (one at noon, far from clock changes): only the time away counts.
    using namespace std::chrono;
    const game::OfflineEarnings::TimePoint left = sys_days{year{2024} / January / 15} + hours{12};
    const std::string leftText = game::DateTimeText::Format(left);
    game::OfflineEarnings::Input input;
    input.lastLogin = leftText;
    input.now =
        left + duration_cast<system_clock::duration>(duration<double, std::ratio<3600>>(options_.offlineHoursPerRace));
    input.offlineEarningUpgrade = profile.OfflineEarningUpgrade();
    input.offlineOrCooler = profile.OfflineOrCooler();
    input.maxHoursAway = session.tuning.GetFloat("offlineEarningMaxHours",
                                                 static_cast<float>(game::OfflineEarnings::kDefaultMaxHoursAway));
    const int coins = game::OfflineEarnings::Compute(input).coins;
    const long long total = static_cast<long long>(profile.TotalCoin()) + coins;
    profile.SetTotalCoin(static_cast<int>(std::min<long long>(total, game::ProfileLimits::kMaxCoins)));
}

bool HeadlessGame::Step() {
    const int races = options_.races > 0 ? options_.races : 1;
    if (done_ >= races || stopped_ || !replayProblem_.empty()) return false;
    if (options_.frames >= 0 && frames_ >= options_.frames) {
        // Cut short by --frames: the race in progress still gets its line, saying how far it got
        // (a run stopped before the race scene loaded reports the level it was about to race).
        stopped_ = true;
        if (watch_->report.level == 0) watch_->report.level = game::Session(*world_).profile.Level();
        Finish();
        return false;
    }
    const float seconds = feed_ ? feed_->Feed(*world_, raceFrame_ + 1) : kHeadlessFrameSeconds;
    world_->Tick(seconds);
    ++frames_;
    if (world_->Scenes().ActiveSceneIndex() != game::kRaceSceneIndex) return true;
    if (world_->Scenes().LoadCount() != watchedLoad_) {
        // A new load: the race before it ended with its result button (or was given up).
        if (watchedLoad_ >= 0) {
            watch_->report.completed = true;
            Finish();
        }
        watchedLoad_ = world_->Scenes().LoadCount();
        watch_ = std::make_unique<RaceWatch>(*world_, options_.trace, !options_.telemetryFile.empty());
        recording_ = std::move(nextStart_);
        nextStart_ = RaceReplay{};
        raceFrame_ = 0;
        if (done_ >= races) return false;
    } else {
        ++raceFrame_;
        if (!replay_) recording_.RecordFrame(raceFrame_, seconds, *world_->GetSubsystem<engine::Input>());
    }
    watch_->Observe();
    if (watch_->TimedOut()) {
        Finish();
        watchedLoad_ = -1;
        watch_->report = RaceReport{};
        if (done_ < races) world_->Scenes().ReloadActiveScene();
    }
    return true;
}

std::vector<HeadlessGame::FinishedRace> HeadlessGame::TakeRaces() {
    std::vector<FinishedRace> taken;
    taken.swap(races_);
    return taken;
}

std::vector<std::string> HeadlessGame::TakeLines() {
    std::vector<std::string> lines;
    for (const FinishedRace& race : TakeRaces()) lines.push_back(race.report.ToJsonLine());
    return lines;
}

}  // namespace app
