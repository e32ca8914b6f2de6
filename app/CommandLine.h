#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/HumanShifter.h"

namespace app {

// Human: aims near the red line, misses by a random error and reacts late (HumanStyle).
// Ideal shifts at the speed the car's shift model finds fastest for each gear.
enum class Driver { Perfect, Early, Late, Idle, Human, Ideal };
// What the computer player spends its coins on between races: nothing; the cheapest upgrade it
// can pay for; or the engine first (saving for it), the cheapest of the rest once it is maxed.
enum class Buyer { None, Cheapest, EngineFirst };
enum class AdsScript { Ready, None, Skip, Fail };

// One upshift the ideal driver makes elsewhere than at its ideal point: out of `gear` at `kmh`.
// What that shift really costs is the race time against the plain ideal run.
struct MovedShift {
    int gear = 0;
    float kmh = 0.0f;
    bool operator==(const MovedShift&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Everything the command line can say. Tests and tools rely on these flags.
struct Options {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 = no limit
    int races = -1;   // headless: play this many whole races
    Driver driver = Driver::Perfect;
    HumanStyle human;                   // how --driver human shifts
    std::optional<MovedShift> shiftAt;  // how --driver ideal moves one of its shifts
    // Headless and sim: hours the player is away after every race, paid as offline earnings.
    double offlineHoursPerRace = 0.0;
    bool autoplay = false;  // --driver was given: a window run plays by itself too
    Buyer buy = Buyer::None;
    std::optional<int> driveMode;
    std::optional<int> level;
    unsigned long long seed = 1;
    AdsScript ads = AdsScript::Ready;
    std::filesystem::path dataDir;
    std::filesystem::path tuningFile;  // empty = DATA_DIR/tuning.json
    std::filesystem::path screenshot;
    bool fixedFrames = false;             // windowed: 1/60 s of game time per frame, whatever the clock says
    bool demo = false;                    // the engine demo scene instead of the game
    bool trace = false;                   // headless: one line per second of race time on stderr
    std::filesystem::path telemetryFile;  // headless: per-step and per-shift CSV of every race
    std::filesystem::path replayFile;     // play this recorded race headless and print its line
    std::filesystem::path checkEvents;    // check this events file against the register and exit
    bool stats = false;                   // windowed: start-up, frame times and memory on stderr at exit
    bool verbose = false;                 // the developer's debug lines on stderr too
    std::optional<WindowSize> window;     // windowed: opened at this size (the game's aspect kept)
    float renderScale = 0.0f;             // windowed: of the window's size the scene is drawn at; 0 = automatic

    // `redline sim`: careers played side by side, each from a fresh profile.
    bool sim = false;
    int careers = 0;
    int jobs = 0;                   // threads; 0 = every core
    std::filesystem::path csvFile;  // empty = stdout
    // The profile lives in memory only and no analytics are written (the simulator's careers).
    bool memoryProfile = false;
};

struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;     // when options is empty: 0 for --help, 2 for a bad argument
    std::string message;  // the help text or the one-line error
};

[[nodiscard]] ParseResult ParseCommandLine(int argc, const char* const* argv);
// The largest window of the game's portrait aspect that fits in `bounds`.
[[nodiscard]] WindowSize FitGameAspect(WindowSize bounds);
// $XDG_DATA_HOME/redline, else ~/.local/share/redline.
[[nodiscard]] std::filesystem::path DefaultDataDir();

}  // namespace app
