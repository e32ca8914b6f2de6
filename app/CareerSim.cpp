/*
 * Plays many careers at once, each in a HeadlessGame of its own, and turns their races into CSV
 * rows and a closing summary. RunSim opens the output, starts the signal watcher and calls Stream,
 * whose workers claim career numbers from a shared counter and play them with PlayCareer. Finished
 * careers pass through one mutex and leave in career order, so RunSim's callbacks can write rows
 * and add to SimTotals without locks of their own. One atomic stop flag, set by a signal or a
 * failed write, ends both the claiming of careers and the stepping of games.
 */
#include "app/CareerSim.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "app/HeadlessGame.h"
#include "engine/core/Log.h"

namespace app {
namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Text of an optional number, empty when it has no value, so a CSV line keeps its commas and its
// columns stay in place. `format` has to suit T: "%d" for int, "%.2f" for double.
template <typename T>
std::string Field(const std::optional<T>& value, const char* format) {
    if (!value) return {};
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

// Steps one game until it reports no more or `stop` is set, keeping a row for each finished race.
// `stop` is read between steps, so a step under way runs to its end. Relaxed order is enough,
// since the flag guards no other data.
CareerResult PlayCareer(const Options& sim, int career, const std::function<void()>& onRace,
                        const std::atomic<bool>& stop) {
    const auto started = std::chrono::steady_clock::now();
    CareerResult result;
    HeadlessGame game(CareerSim::CareerOptions(sim, career));
    for (bool more = true; more && !stop.load(std::memory_order_relaxed);) {
        // The last race's result arrives with the step that ends the game.
        more = game.Step();
        for (const HeadlessGame::FinishedRace& race : game.TakeRaces()) {
            CareerRow row;
            row.career = career;
            // Counted from the rows already kept: with two in `result`, this race is number 3.
            row.race = static_cast<int>(result.rows.size()) + 1;
            row.level = race.report.level;
            row.won = race.report.won;
            row.place = race.report.place;
            row.finishSeconds = race.report.raceSeconds;
            row.finishKmh = race.report.finishKmh;
            row.prize = race.report.levelMoney;
            row.coins = race.report.coins;
            row.engineUpgrade = race.engineUpgrade;
            row.transmissionUpgrade = race.transmissionUpgrade;
            row.coolerUpgrade = race.coolerUpgrade;
            row.car = race.car;
            result.rows.push_back(row);
            if (onRace) onRace();
        }
    }
    result.wallSeconds = Seconds(started);
    return result;
}

}  // namespace

// Works on a copy, so the run's options stay as they were for the other workers. `career` is added
// after the multiplication, so the careers of one run get consecutive seeds, wrapping at 64 bits:
// with sim.seed 0, career 3 gets seed 3.
Options CareerSim::CareerOptions(const Options& sim, int career) {
    Options o = sim;
    o.sim = false;
    o.headless = true;
    o.memoryProfile = true;
    o.trace = false;
    o.frames = -1;
    // A fixed odd multiplier spreads neighbouring careers across the seed space.
    o.seed = sim.seed * 0x9E3779B97F4A7C15ull + static_cast<unsigned long long>(career);
    return o;
}

// Collects what Stream hands over. push_back needs no lock because Stream makes these calls one at
// a time, and `never` stays false, so no career is cut short.
std::vector<CareerResult> CareerSim::Run(const Options& options, int jobs, const std::function<void()>& onRace) {
    std::vector<CareerResult> results;
    const std::atomic<bool> never{false};
    Stream(
        options, jobs, onRace, [&results](CareerResult&& career) { results.push_back(std::move(career)); }, never);
    return results;
}

void CareerSim::Stream(const Options& options, int jobs, const std::function<void()>& onRace,
                       const std::function<void(CareerResult&&)>& onCareer, const std::atomic<bool>& stop) {
    const int careers = std::max(options.careers, 0);
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than careers would find nothing to claim. With no careers the result is still
    // 1: the caller's own pass.
    jobs = std::min(jobs, std::max(careers, 1));
    std::atomic<int> next{0};
    std::mutex reporting;
    // Takes the same mutex as `finished`, which keeps a race callback from running beside a career
    // callback.
    const std::function<void()> report = [&] {
        if (!onRace) return;
        const std::lock_guard lock(reporting);
        onRace();
    };
    // Careers finish out of order; each waits here until those before it have gone.
    std::map<int, CareerResult> waiting;
    int nextOut = 0;
    // Hands over the unbroken run of careers that starts at nextOut. If index 2 finishes first it
    // is held; index 0 then goes out at once, and when 1 arrives both 1 and 2 go. Holding the lock
    // throughout keeps that order, at the price that a slow onCareer holds up the other workers.
    const auto finished = [&](int index, CareerResult&& career) {
        const std::lock_guard lock(reporting);
        waiting.emplace(index, std::move(career));
        for (auto first = waiting.begin(); first != waiting.end() && first->first == nextOut; first = waiting.begin()) {
            onCareer(std::move(first->second));
            waiting.erase(first);
            ++nextOut;
        }
    };
    auto worker = [&] {
        // The atomic increment gives each index to one worker. Indexes count from 0, career
        // numbers from 1.
        for (int i = next++; i < careers && !stop.load(std::memory_order_relaxed); i = next++) {
            finished(i, PlayCareer(options, i + 1, report, stop));
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is a worker too, so `jobs` of 4 starts three threads here.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    // The workers use this call's locals by reference, so they must be joined before it returns.
    for (std::thread& t : threads) t.join();
}

// Columns follow kCsvHeader, so a change to one needs the other. A won race may read
// "1,2,3,1,1,12.34,210.5,500,1500,2/1/0,0": career 1, race 2, level 3, won, first place.
std::string CareerSim::CsvRow(const CareerRow& row) {
    std::string line =
        std::to_string(row.career) + "," + std::to_string(row.race) + "," + std::to_string(row.level) + ",";
    line += row.won ? (*row.won ? "1" : "0") : "";
    line += "," + Field(row.place, "%d") + "," + Field(row.finishSeconds, "%.2f") + "," + Field(row.finishKmh, "%.1f") +
            "," + Field(row.prize, "%d") + "," + std::to_string(row.coins) + ",";
    line += std::to_string(row.engineUpgrade) + "/" + std::to_string(row.transmissionUpgrade) + "/" +
            std::to_string(row.coolerUpgrade) + "," + std::to_string(row.car);
    return line;
}

// A career without rows adds to the count and the wall times but has no level to report. One that
// starts on level 1 and wins its last race on level 7 has reached 8 and gained 7; had it lost that
// race, 7 and 6.
void SimTotals::Add(const CareerResult& career) {
    ++careers;
    races += static_cast<std::int64_t>(career.rows.size());
    for (const CareerRow& row : career.rows) wins += row.won.value_or(false) ? 1 : 0;
    wallSeconds.push_back(career.wallSeconds);
    if (career.rows.empty()) return;
    // A won race moves the career to the next level.
    const CareerRow& last = career.rows.back();
    const int top = last.level + (last.won.value_or(false) ? 1 : 0);
    reached.push_back(top);
    levelsGained += top - career.rows.front().level;
}

void CareerSim::PrintSummary(std::FILE* out, const SimTotals& totals, double wallSeconds, int jobs) {
    // Sorted as a copy, because the totals keep career order. For an even count the median is the
    // upper of the middle two: 3, 5, 8, 9 gives 8.
    std::vector<int> reached = totals.reached;
    std::sort(reached.begin(), reached.end());
    const double races = static_cast<double>(totals.races);
    std::fprintf(out, "sim: %lld careers, %lld races on %d threads in %.2f s (%.1f races/s)\n",
                 static_cast<long long>(totals.careers), static_cast<long long>(totals.races), jobs, wallSeconds,
                 wallSeconds > 0 ? races / wallSeconds : 0.0);
    if (!reached.empty()) {
        std::fprintf(out, "sim: levels reached min %d median %d max %d\n", reached.front(), reached[reached.size() / 2],
                     reached.back());
    }
    std::fprintf(out, "sim: win rate %.1f %%, races per level %.2f\n",
                 totals.races > 0 ? 100.0 * static_cast<double>(totals.wins) / races : 0.0,
                 totals.levelsGained > 0 ? races / static_cast<double>(totals.levelsGained) : 0.0);
    std::fprintf(out, "sim: wall of each career (s):");
    for (const double wall : totals.wallSeconds) std::fprintf(out, " %.2f", wall);
    std::fprintf(out, "\n");
}

namespace {

// SIGINT and SIGTERM are taken by a thread of the run's own (blocked everywhere else), so a
// stop is a flag the run owns rather than state a signal handler would need to reach.
class StopSignals {
public:
    // The mask is set before the watcher starts, since a new thread inherits it. Threads started
    // later by this thread inherit it too, which leaves sigtimedwait as the taker of both signals.
    explicit StopSignals(std::atomic<bool>& stop) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
        watcher_ = std::thread([this, &stop] {
            const timespec poll{0, 100'000'000};
            while (!done_.load()) {
                // Waits at most 0.1 s, then returns -1 so that the loop can look at done_ again;
                // without the limit the destructor could wait for ever.
                const int caught = sigtimedwait(&signals_, nullptr, &poll);
                if (caught == SIGINT || caught == SIGTERM) {
                    signal_.store(caught);
                    stop.store(true);
                    return;
                }
            }
        });
    }
    // Joins the watcher before the old mask returns, so the two never compete for a signal. The
    // join can take up to about 0.1 s.
    ~StopSignals() {
        done_.store(true);
        watcher_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    // The watcher holds `this`, so the object must stay where it was built.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that stopped the run, 0 for none.
    [[nodiscard]] int Caught() const { return signal_.load(); }

private:
    sigset_t signals_{};
    sigset_t previous_{};
    std::atomic<bool> done_{false};
    std::atomic<int> signal_{0};
    std::thread watcher_;
};

}  // namespace

int RunSim(const Options& options) {
    std::FILE* rows = stdout;
    const std::string rowsName = options.csvFile.empty() ? "the standard output" : options.csvFile.string();
    if (!options.csvFile.empty()) {
        rows = std::fopen(options.csvFile.c_str(), "w");
        if (rows == nullptr) {
            std::fprintf(stderr, "redline: cannot write %s: %s\n", options.csvFile.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // Comes after the early return above, so each path that turns quiet on also reaches the line
    // that turns it off.
    engine::Log::SetQuiet(true);
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t total = static_cast<std::int64_t>(options.careers) * options.races;
    const bool bar = isatty(STDERR_FILENO) != 0;
    // `done`, `totals` and `writeError` are plain variables: during the run they change under
    // Stream's mutex, and the rest of this function touches them before the workers start or after
    // they are joined.
    std::int64_t done = 0;
    const auto progress = [&] {
        ++done;
        if (!bar) return;
        constexpr std::int64_t kWidth = 40;
        // With 30 of 200 races done, 30 * 40 / 200 = 6 cells are filled and 34 are dots.
        const auto filled = static_cast<size_t>(total > 0 ? done * kWidth / total : kWidth);
        std::fprintf(stderr, "\r[%s%s] %lld/%lld races", std::string(filled, '#').c_str(),
                     std::string(static_cast<size_t>(kWidth) - filled, '.').c_str(), static_cast<long long>(done),
                     static_cast<long long>(total));
        std::fflush(stderr);
    };

    std::atomic<bool> stop{false};
    SimTotals totals;
    int writeError = 0;
    // Flushes every time, so the rows of each career handed over are out of the buffer before the
    // next. The first error is kept and later texts are dropped.
    const auto write = [&](const std::string& text) {
        if (writeError != 0) return;
        if (std::fputs(text.c_str(), rows) < 0 || std::fflush(rows) != 0) {
            writeError = errno != 0 ? errno : EIO;
            // Nothing more can be kept: the careers in play are not worth finishing.
            stop.store(true);
        }
    };
    write(std::string(CareerSim::kCsvHeader) + "\n");
    const auto started = std::chrono::steady_clock::now();
    int caught = 0;
    {
        // Must exist before Stream starts its threads, which inherit the blocked signals, and
        // `caught` must be read before this scope ends.
        const StopSignals signals(stop);
        CareerSim::Stream(
            options, jobs, progress,
            [&](CareerResult&& career) {
                std::string text;
                for (const CareerRow& row : career.rows) text += CareerSim::CsvRow(row) + "\n";
                write(text);
                totals.Add(career);
            },
            stop);
        caught = signals.Caught();
    }
    const double wall = Seconds(started);
    if (bar) std::fprintf(stderr, "\n");
    engine::Log::SetQuiet(false);
    // Closing can still fail on buffered data, so its result counts as a write error unless an
    // earlier one is known.
    if (rows != stdout && std::fclose(rows) != 0 && writeError == 0) writeError = errno != 0 ? errno : EIO;

    // The summary keeps off a CSV on stdout.
    std::FILE* summary = options.csvFile.empty() ? stderr : stdout;
    if (caught != 0) {
        std::fprintf(summary, "sim: stopped by %s after %lld of %d careers; the rows so far are written\n",
                     caught == SIGINT ? "SIGINT" : "SIGTERM", static_cast<long long>(totals.careers), options.careers);
    }
    // Applies the same cap as Stream, to report the threads really used.
    CareerSim::PrintSummary(summary, totals, wall, std::min(jobs, std::max(options.careers, 1)));
    if (writeError != 0) {
        std::fprintf(stderr, "redline: writing the rows to %s failed: %s\n", rowsName.c_str(),
                     std::strerror(writeError));
        return 1;
    }
    // SIGINT, number 2, gives 130. A write error has already returned 1, even if a signal came as
    // well.
    return caught != 0 ? 128 + caught : 0;
}

}  // namespace app
