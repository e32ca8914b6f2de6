/*
 * Plays many independent careers on several threads and reports them as CSV rows plus a short
 * summary. RunSim opens the output first, then calls CareerSim::Run, whose workers draw career
 * numbers from a shared counter and play each career to its end in a HeadlessGame of its own. Each
 * result goes into the slot of its career, so rows come out in career order whichever thread
 * finishes first. The progress callback is the one piece of caller state the workers touch, and a
 * mutex serialises it.
 */
#include "app/CareerSim.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "app/HeadlessGame.h"
#include "engine/core/Log.h"

namespace app {
namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A missing value gives empty text, so the CSV keeps its column count. The format has to suit T
// ("%d" for int, "%.2f" for double), because the compiler cannot check it through a parameter.
template <typename T>
std::string Field(const std::optional<T>& value, const char* format) {
    if (!value) return {};
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

CareerResult PlayCareer(const Options& sim, int career, const std::function<void()>& onRace) {
    const auto started = std::chrono::steady_clock::now();
    CareerResult result;
    HeadlessGame game(CareerSim::CareerOptions(sim, career));
    for (bool more = true; more;) {
        // The last race's result arrives with the step that ends the game.
        more = game.Step();
        // Drained after each step, the final one included: testing `more` before this loop would
        // lose the last race.
        for (const HeadlessGame::FinishedRace& race : game.TakeRaces()) {
            CareerRow row;
            row.career = career;
            // Numbered from the rows already held: with none yet the race is 1, with four it is 5.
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
            result.rows.push_back(row);
            if (onRace) onRace();
        }
    }
    result.wallSeconds = Seconds(started);
    return result;
}

}  // namespace

// Careers run at the same time, so each gets a memory profile instead of sharing one on disk, and
// no frame limit cuts it short. The seed is worked out in unsigned arithmetic, which wraps on
// overflow, and the added career number keeps the seeds within one run distinct.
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

std::vector<CareerResult> CareerSim::Run(const Options& options, int jobs, const std::function<void()>& onRace) {
    const int careers = std::max(options.careers, 0);
    // Sized before a thread starts: workers write to separate elements, and the vector must not
    // grow under them.
    std::vector<CareerResult> results(static_cast<size_t>(careers));
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more threads than careers: 8 jobs for 3 careers become 3. With no careers one job remains
    // and its loop ends at once.
    jobs = std::min(jobs, std::max(careers, 1));
    std::atomic<int> next{0};
    std::mutex reporting;
    const std::function<void()> report = [&] {
        if (!onRace) return;
        const std::lock_guard lock(reporting);
        onRace();
    };
    auto worker = [&] {
        // The atomic increment hands out each index once. With 3 careers and 2 threads, indices 0,
        // 1 and 2 are played, then the threads draw 3 and 4 and stop.
        for (int i = next++; i < careers; i = next++) results[static_cast<size_t>(i)] = PlayCareer(options, i + 1, report);
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is a worker too: 4 jobs start 3 threads.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function, so they must end before it returns.
    for (std::thread& t : threads) t.join();
    return results;
}

// The column order has to match kCsvHeader. A race at level 3 with no result reads
// "2,5,3,,,,,,40,1/0/0": the five optional fields are empty, but their commas stay.
std::string CareerSim::CsvRow(const CareerRow& row) {
    std::string line = std::to_string(row.career) + "," + std::to_string(row.race) + "," + std::to_string(row.level) + ",";
    line += row.won ? (*row.won ? "1" : "0") : "";
    line += "," + Field(row.place, "%d") + "," + Field(row.finishSeconds, "%.2f") + "," + Field(row.finishKmh, "%.1f") + "," +
            Field(row.prize, "%d") + "," + std::to_string(row.coins) + ",";
    line += std::to_string(row.engineUpgrade) + "/" + std::to_string(row.transmissionUpgrade) + "/" +
            std::to_string(row.coolerUpgrade);
    return line;
}

void CareerSim::PrintSummary(std::FILE* out, const std::vector<CareerResult>& careers, double wallSeconds, int jobs) {
    int races = 0;
    int wins = 0;
    int levelsGained = 0;
    std::vector<int> reached;
    for (const CareerResult& c : careers) {
        races += static_cast<int>(c.rows.size());
        for (const CareerRow& row : c.rows) wins += row.won.value_or(false) ? 1 : 0;
        if (c.rows.empty()) continue;
        // A won race moves the career to the next level.
        const CareerRow& last = c.rows.back();
        // A career that starts at level 1 and ends by winning level 6 has reached 7 and gained 6.
        const int top = last.level + (last.won.value_or(false) ? 1 : 0);
        reached.push_back(top);
        levelsGained += top - c.rows.front().level;
    }
    std::sort(reached.begin(), reached.end());
    std::fprintf(out, "sim: %zu careers, %d races on %d threads in %.2f s (%.1f races/s)\n", careers.size(), races, jobs,
                 wallSeconds, wallSeconds > 0 ? races / wallSeconds : 0.0);
    if (!reached.empty()) {
        // For an even count this is the upper of the two middle values: index 2 of 4.
        std::fprintf(out, "sim: levels reached min %d median %d max %d\n", reached.front(), reached[reached.size() / 2],
                     reached.back());
    }
    std::fprintf(out, "sim: win rate %.1f %%, races per level %.2f\n", races > 0 ? 100.0 * wins / races : 0.0,
                 levelsGained > 0 ? static_cast<double>(races) / levelsGained : 0.0);
    std::fprintf(out, "sim: wall of each career (s):");
    for (const CareerResult& c : careers) std::fprintf(out, " %.2f", c.wallSeconds);
    std::fprintf(out, "\n");
}

int RunSim(const Options& options) {
    std::ofstream file;
    // Opened before the careers are played, so a bad path fails at once and not after a long run.
    if (!options.csvFile.empty()) {
        file.open(options.csvFile);
        if (!file) {
            std::fprintf(stderr, "redline: cannot write %s\n", options.csvFile.c_str());
            return 1;
        }
    }
    engine::Log::SetQuiet(true);
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int total = options.careers * options.races;
    // The bar redraws itself with carriage returns, which only suits a terminal.
    const bool bar = isatty(STDERR_FILENO) != 0;
    int done = 0;
    const auto progress = [&] {
        // A plain int is enough, since Run calls this under its mutex.
        ++done;
        if (!bar) return;
        constexpr int kWidth = 40;
        const int filled = total > 0 ? done * kWidth / total : kWidth;
        std::fprintf(stderr, "\r[%s%s] %d/%d races", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
        std::fflush(stderr);
    };
    const auto started = std::chrono::steady_clock::now();
    const std::vector<CareerResult> careers = CareerSim::Run(options, jobs, progress);
    const double wall = Seconds(started);
    if (bar) std::fprintf(stderr, "\n");
    engine::Log::SetQuiet(false);

    std::FILE* rows = stdout;
    std::string text = std::string(CareerSim::kCsvHeader) + "\n";
    for (const CareerResult& c : careers) {
        for (const CareerRow& row : c.rows) text += CareerSim::CsvRow(row) + "\n";
    }
    if (file.is_open()) {
        file << text;
    } else {
        std::fputs(text.c_str(), rows);
    }
    // The summary keeps off a CSV on stdout.
    CareerSim::PrintSummary(file.is_open() ? stdout : stderr, careers, wall, std::min(jobs, std::max(options.careers, 1)));
    return 0;
}

}  // namespace app
