#include "app/CommandLine.h"

#include <cstdlib>
#include <map>

#include <CLI/CLI.hpp>

namespace app {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "redline";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "redline";
    }
    return std::filesystem::path(".") / "redline-data";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Redline: a gear-shift drag race", "redline"};
    cli.add_flag("--headless", o.headless, "run without a window, at a fixed frame time");
    cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--races", o.races, "headless: play N whole races, one JSON line each")->check(CLI::PositiveNumber);
    const std::map<std::string, Driver> drivers{
        {"perfect", Driver::Perfect}, {"early", Driver::Early}, {"late", Driver::Late}, {"idle", Driver::Idle}};
    cli.add_option("--driver", o.driver, "shifting strategy of the computer player: perfect, early, late or idle (a window run plays by itself when given)")
        ->transform(CLI::CheckedTransformer(drivers, CLI::ignore_case));
    cli.add_option("--drive-mode", o.driveMode, "0 drag, 1 easy tap, 2 swipe, 3 tap")->check(CLI::Range(0, 3));
    cli.add_option("--level", o.level, "write this level into the profile before the first race")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--seed", o.seed, "seed of the random numbers");
    const std::map<std::string, AdsScript> ads{
        {"ready", AdsScript::Ready}, {"none", AdsScript::None}, {"skip", AdsScript::Skip}, {"fail", AdsScript::Fail}};
    cli.add_option("--ads", o.ads, "headless advertising answer: ready, none, skip or fail")
        ->transform(CLI::CheckedTransformer(ads, CLI::ignore_case));
    cli.add_option("--data-dir", o.dataDir, "folder of profile.db, tuning.json and events.jsonl");
    cli.add_option("--tuning", o.tuningFile, "tuning file to read instead of DATA_DIR/tuning.json");
    cli.add_option("--screenshot", o.screenshot, "windowed: save the last frame as a PNG and exit");
    cli.add_flag("--demo", o.demo, "the engine demo scene: a box car under constant torque");
    cli.add_flag("--trace", o.trace, "headless: print speed, gear and position every second of a race on stderr");

    ParseResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        // One line: the first line of CLI11's message.
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        result.message = "redline: " + what + " (see --help)";
        result.exitCode = 2;
        return result;
    }
    if (!o.screenshot.empty() && o.headless) {
        result.message = "redline: --screenshot needs a window; drop --headless";
        result.exitCode = 2;
        return result;
    }
    if (!o.screenshot.empty() && o.frames < 1) {
        result.message = "redline: --screenshot needs --frames N to know which frame to save";
        result.exitCode = 2;
        return result;
    }
    o.autoplay = cli.count("--driver") > 0;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    result.options = o;
    return result;
}

}  // namespace app
