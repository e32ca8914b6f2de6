#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/vehicle/RaceTrace.h"

namespace app {

// The telemetry file of a headless run: a header, then for every race one "step" row per
// physics step (time s, speed km/h, rpm as the tachometer's engine-speed ratio, gear, position
// z m, throttle) and one "shift" row per rated upshift (the same columns at the moment the gear
// was left, plus the gear's ideal speed, the seconds lost and the rating).
class TelemetryCsv {
public:
    TelemetryCsv() = default;
    ~TelemetryCsv();
    TelemetryCsv(const TelemetryCsv&) = delete;
    TelemetryCsv& operator=(const TelemetryCsv&) = delete;

    // Creates (or empties) the file and writes the header; false with `error` set when it cannot.
    [[nodiscard]] bool Open(const std::filesystem::path& path, std::string& error);
    void Write(int race, int level, const game::RaceTrace& trace);
    // Flushes and closes; false when something could not be written.
    [[nodiscard]] bool Close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace app
