/*
 * Writes race traces as CSV rows through a C stream. Write returns nothing, so a failed row or
 * header only sets failed_, which stays set and is reported by Close.
 */
#include "app/TelemetryCsv.h"

#include <cerrno>
#include <cstring>

namespace app {

TelemetryCsv::~TelemetryCsv() { (void)Close(); }

bool TelemetryCsv::Open(const std::filesystem::path& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the telemetry file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (std::fputs("race,level,kind,time,kmh,rpm,gear,z,throttle,idealKmh,timeLost,rating\n", file_) < 0)
        failed_ = true;
    return true;
}

void TelemetryCsv::Write(int race, int level, const game::RaceTrace& trace) {
    if (!file_) return;
    for (const game::TraceSample& s : trace.samples) {
        // The three empty fields at the end fill the shift-only columns, keeping 12 columns as in
        // the header.
        if (std::fprintf(file_, "%d,%d,step,%.2f,%.2f,%.4f,%d,%.3f,%.3f,,,\n", race, level, s.time, s.kmh, s.ratio,
                         s.gear, s.z, s.throttle) < 0) {
            failed_ = true;
        }
    }
    for (const game::RatedShift& s : trace.shifts) {
        const std::string rating(game::ShiftRatingName(s.rating));
        // Position and throttle are left empty here, so the ideal speed lands in its own column.
        if (std::fprintf(file_, "%d,%d,shift,%.2f,%.2f,%.4f,%d,,,%.2f,%.4f,%s\n", race, level, s.time, s.kmh, s.ratio,
                         s.fromGear, s.idealKmh, s.costSeconds, rating.c_str()) < 0) {
            failed_ = true;
        }
    }
}

bool TelemetryCsv::Close() {
    if (!file_) return !failed_;
    // Buffered rows may reach the disk only now, so a full disk can first show up here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace app
