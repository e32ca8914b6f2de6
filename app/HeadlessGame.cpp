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
#include "game/ads/RegisteredEventSink.h"
#include "game/economy/OfflineEarnings.h"
#include "game/profile/DateTimeText.h"
#include "game/profile/ProfileLimits.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/profile/BestTimes.h"
#include "game/race/RaceContext.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"

namespace app {
namespace {

// A race that has not reached the finish after this much game time is given up.
constexpr double kRaceTimeLimitSeconds = 120.0;

std::string DigestText(unsigned long long digest) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", digest);
    return text;
}

// Whether the level's best time in the profile is not the one the race started from: the race
// beat it (the result card keeps a new best as the race ends).
bool SetNewBest(const RaceReplay& start, const game::Profile& profile, int level) {
    std::string before;
    for (const RaceReplay::StoredValue& value : start.profile) {
        if (value.key == game::Profile::Row(game::Profile::Id::BestTimes).key) before = value.text;
    }
    const std::optional<double> now = game::BestTimes::Parse(profile.BestTimes()).Of(level);
    return now && now != game::BestTimes::Parse(before).Of(level);
}

}  // namespace

// Watches one load of the race scene from outside, the way a race official would: the level
// raced, the start, the crossing of the finish position, and the result once its panel offers
// the way on. The computer player presses that button; the payout and the reload follow.
class HeadlessGame::RaceWatch {
public:
    RaceWatch(engine::World& world, bool trace, bool keepTrace) : world_(world), trace_(trace), keepTrace_(keepTrace) {}

    void Observe() {
        const double now = world_.clock().time;
        if (loadedAt_ < 0) loadedAt_ = now;
        const game::RaceContext& race = game::Race(world_);
        game::LevelManager* level = race.levelManager.Get();
        game::Player* player = race.player.Get();
        if (!level || !player) return;
        if (report.level == 0) report.level = game::Session(world_).profile.Level();
        if (level->mapNumber > 0) report.map = level->mapNumber;
        if (startedAt_ < 0 && race.state == game::GameState::Normal) {
            startedAt_ = now;
            report.opponents = static_cast<int>(level->enemiesSlider.size());
        }
        if (player->Exploded() && !exploded_) ++report.explosions;
        if (!player->Exploded() && exploded_) ++report.continues;
        exploded_ = player->Exploded();
        const float z = player->transform().Position().z;
        if (startedAt_ >= 0) TraceSecond(now - startedAt_, *player, z);
        if (const game::ShiftCoach* coach = player->GetComponent<game::ShiftCoach>()) CopyShifts(coach->Trace());
        if (!report.finished && level->finishLine && z >= level->finishLine->transform().Position().z) {
            report.finished = true;
            report.finishKmh = player->KMh;
            if (startedAt_ >= 0) report.raceSeconds = now - startedAt_;
        }
        const game::ResultCard* card = race.resultCard.Get();
        if (!resultSeen_ && card && card->ResultButtonScreenPoint()) {
            resultSeen_ = true;
            report.won = game::Session(world_).profile.LevelStatus() == 1;
            if (race.isPlayerFinishLine) report.place = race.playerFinishIndex + 1;
            report.lastKmh = player->lastKmh;
            report.lastMultiplier = player->lastMultiplier;
            report.levelMoney = player->levelMoney;
        }
    }

    [[nodiscard]] bool TimedOut() const {
        return loadedAt_ >= 0 && world_.clock().time - loadedAt_ > kRaceTimeLimitSeconds;
    }

    RaceReport report;
    // The coach's trace as far as it got; the race scene (and the coach) is gone by the time
    // the race's line is written.
    game::RaceTrace trace;

private:
    void CopyShifts(const game::RaceTrace& from) {
        report.shifts = from.counts;
        report.timeLost = from.timeLost;
        if (!keepTrace_) return;
        // Both lists only grow, so each frame appends what is new; a shorter list is another car's.
        if (from.samples.size() < trace.samples.size() || from.shifts.size() < trace.shifts.size()) {
            trace = game::RaceTrace{};
        }
        trace.samples.insert(trace.samples.end(), from.samples.begin() + static_cast<long>(trace.samples.size()),
                             from.samples.end());
        trace.shifts.insert(trace.shifts.end(), from.shifts.begin() + static_cast<long>(trace.shifts.size()),
                            from.shifts.end());
        trace.counts = from.counts;
        trace.timeLost = from.timeLost;
    }

    void TraceSecond(double raceTime, const game::Player& player, float z) {
        if (!trace_ || raceTime < nextTrace_) return;
        std::fprintf(stderr, "{\"t\":%.0f,\"kmh\":%.1f,\"gear\":%d,\"z\":%.1f}\n", nextTrace_, player.KMh,
                     player.currentGear, z);
        nextTrace_ += 1.0;
    }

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

HeadlessGame::HeadlessGame(const Options& options, const RaceReplay* replay)
    : options_(options), world_(std::make_unique<engine::World>()) {
    if (replay) {
        // The one recorded race, on a profile that leaves nothing behind.
        replay_ = *replay;
        options_.races = 1;
        options_.memoryProfile = true;
        options_.ads = replay->ads;
        options_.driveMode = replay->driveMode;
        options_.level.reset();
        options_.offlineHoursPerRace = 0.0;
        // A profile in memory reads no tuning of its own; the replay's is checked against the folder's.
        if (options_.tuningFile.empty() && !options_.dataDir.empty())
            options_.tuningFile = options_.dataDir / "tuning.json";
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
    if (replay_->tuningDigest != tuningDigest_) {
        replayProblem_ = "the replay was recorded with another tuning (digest " + DigestText(replay_->tuningDigest) +
                         ", this one " + DigestText(tuningDigest_) + ")";
        return;
    }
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

void HeadlessGame::FeedReplayedEvents() {
    auto* input = world_->GetSubsystem<engine::Input>();
    if (!replay_ || !input) return;
    const std::vector<RaceReplay::Event>& events = replay_->events;
    while (nextReplayedEvent_ < events.size() && events[nextReplayedEvent_].frame <= raceFrame_ + 1) {
        const engine::PointerEvent& event = events[nextReplayedEvent_++].pointer;
        switch (event.kind) {
            case engine::PointerEventKind::Down: input->PointerDown(event.position, event.pointer); break;
            case engine::PointerEventKind::Move: input->PointerMove(event.position, event.pointer); break;
            case engine::PointerEventKind::Up: input->PointerUp(event.position, event.pointer); break;
        }
    }
}

void HeadlessGame::RecordEvents() {
    const auto* input = world_->GetSubsystem<engine::Input>();
    if (!input) return;
    for (const engine::PointerEvent& event : input->Events()) recording_.events.push_back({raceFrame_, event});
}

HeadlessGame::~HeadlessGame() {
    // The watch reads the world; it goes first.
    watch_.reset();
    world_.reset();
}

int HeadlessGame::TriplesPaid() const {
    // Known from its completed video, apart from the coins it adds.
    const GameServices* services = world_->Find<GameServices>();
    return services ? services->Events().CountOf("rw_CLAIMX3_completed") : 0;
}

void HeadlessGame::Finish() {
    RaceReport report = watch_->report;
    const game::Profile& profile = game::Session(*world_).profile;
    report.coins = profile.TotalCoin();
    if (report.won.value_or(false)) report.tripled = TriplesPaid() > triplesBefore_;
    triplesBefore_ = TriplesPaid();
    const bool newBest = SetNewBest(recording_, profile, report.level);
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
    if (replay_) FeedReplayedEvents();
    world_->Tick(kHeadlessFrameSeconds);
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
        if (!replay_) RecordEvents();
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
