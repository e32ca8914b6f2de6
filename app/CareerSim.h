#pragma once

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
    int coins = 0;   // the balance after the race
    int engineUpgrade = 0;
    int transmissionUpgrade = 0;
    int coolerUpgrade = 0;
};

struct CareerResult {
    std::vector<CareerRow> rows;
    double wallSeconds = 0.0;
};

// Careers played in parallel worlds, each from a fresh profile kept in memory, with its own
// seed derived from options.seed and its number — so the rows of a career do not depend on
// how many threads play them or in which order.
class CareerSim {
public:
    static constexpr const char* kCsvHeader =
        "career,race,level,won,place,finish_time,finish_speed,prize,coins,upgrades";

    // The options one career runs with.
    [[nodiscard]] static Options CareerOptions(const Options& sim, int career);
    // Plays options.careers careers of options.races races on `jobs` threads (0 = every
    // core); `onRace` is called (from any thread, never two at once) after each race.
    [[nodiscard]] static std::vector<CareerResult> Run(const Options& options, int jobs,
                                                       const std::function<void()>& onRace = {});
    // The row as CSV; a field the race did not reach is empty. Upgrades read engine/gearbox/cooler.
    [[nodiscard]] static std::string CsvRow(const CareerRow& row);
    // Levels reached, win rate, races per level and the wall time of each career.
    static void PrintSummary(std::FILE* out, const std::vector<CareerResult>& careers, double wallSeconds, int jobs);
};

// `redline sim`: returns the process exit code.
int RunSim(const Options& options);

}  // namespace app
