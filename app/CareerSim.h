#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

// One race of a simulated career: one CSV row.
struct CareerRow {
    int career = 0;  // from 1
    int race = 0;    // from 1 within the career
    int level = 0;   // the level raced
    std::optional<bool> won;
    std::optional<int> place;
    std::optional<double> finishSeconds;
    std::optional<double> finishKmh;
    std::optional<int> prize;
    int coins = 0;  // the balance after the race
    int engineUpgrade = 0;
    int transmissionUpgrade = 0;
    int coolerUpgrade = 0;
    int car = 0;  // the car raced, 0..11
};

struct CareerResult {
    std::vector<CareerRow> rows;
    double wallSeconds = 0.0;
};

// What the summary says, gathered career by career so no row need be kept: 64-bit counts, since
// careers times races passes what an int holds.
struct SimTotals {
    std::int64_t careers = 0;
    std::int64_t races = 0;
    std::int64_t wins = 0;
    std::int64_t levelsGained = 0;
    std::vector<int> reached;  // the level each career ended on, in career order
    std::vector<double> wallSeconds;

    void Add(const CareerResult& career);
};

// Careers played in parallel worlds, each from a fresh profile kept in memory, with its own
// seed derived from options.seed and its number — so the rows of a career do not depend on
// how many threads play them or in which order.
class CareerSim {
public:
    static constexpr const char* kCsvHeader =
        "career,race,level,won,place,finish_time,finish_speed,prize,coins,upgrades,car";

    // The options one career runs with.
    [[nodiscard]] static Options CareerOptions(const Options& sim, int career);
    // Plays options.careers careers of options.races races on `jobs` threads (0 = every
    // core); `onRace` is called (from any thread, never two at once) after each race.
    [[nodiscard]] static std::vector<CareerResult> Run(const Options& options, int jobs,
                                                       const std::function<void()>& onRace = {});
    // The same careers handed to `onCareer` one by one in career order, each as soon as it and
    // every career before it are done, and kept no longer. Once `stop` is true no career is
    // started and those in play end after the race they are in (their rows so far still go
    // to `onCareer`). Both callbacks run on any thread, never two at once.
    static void Stream(const Options& options, int jobs, const std::function<void()>& onRace,
                       const std::function<void(CareerResult&&)>& onCareer, const std::atomic<bool>& stop);
    // The row as CSV; a field the race did not reach is empty. Upgrades read engine/gearbox/cooler; the car
    // raced comes last.
    [[nodiscard]] static std::string CsvRow(const CareerRow& row);
    // Levels reached, win rate, races per level and the wall time of each career.
    static void PrintSummary(std::FILE* out, const SimTotals& totals, double wallSeconds, int jobs);
};

// `redline sim`: returns the process exit code: 0, 1 when the rows could not be written, 128 plus
// the signal's number when SIGINT or SIGTERM stopped it (after the rows so far and the summary).
int RunSim(const Options& options);

}  // namespace app
