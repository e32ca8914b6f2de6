/*
 * Turns the program's arguments into an Options value, or into a message and an exit code.
 * ParseCommandLine registers the flags with CLI11 but takes numbers, shifts, window sizes and
 * scales as text, which the small parsers here read under stricter rules. The work runs in stages:
 * parsing, range checks driven by two tables, checks of flags against each other, then defaults.
 * Their order counts, because --replay can switch headless on and later checks read it. The first
 * problem found ends the call through Rejected, so options are handed out only at the very end.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "engine/platform/WindowSettings.h"
#include "game/profile/ProfileLimits.h"

namespace app {

// A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
// HOME. With neither, the folder is relative and depends on where the program is started.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "redline";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "redline";
    }
    return std::filesystem::path(".") / "redline-data";
}

namespace {

// Every number flag, read by one piece of code so they all accept and reject alike. The
// limits keep a run meaningful (a frame count that ends, a level the profile can hold); the
// seed takes any 64-bit value.
struct NumberFlag {
    // Spelled as typed, dashes included: it is the key to the CLI11 option, to its stored text and
    // to its count.
    const char* name;
    const char* help;
    // Both ends are accepted, and both are printed in the help and in the error message.
    unsigned long long low;
    unsigned long long high;
    // Called once the value has passed the range check. The casts to int in the table rely on
    // that, so each `high` has to fit the field it is written to. The lambdas capture nothing,
    // which lets them become plain function pointers in a constexpr table.
    void (*apply)(Options& options, unsigned long long value);
};

constexpr unsigned long long kMaxFrames = 100'000'000;  // 19 days at 60 frames a second
constexpr unsigned long long kMaxRaces = 100'000;
// With kMaxRaces this allows 100,000 * 100,000 = 10,000,000,000 races in a run, more than a 32-bit
// int holds.
constexpr unsigned long long kMaxCareers = 100'000;
constexpr unsigned long long kMaxJobs = 1024;
constexpr unsigned long long kMaxReactionMs = 2000;

// A new entry also needs an addNumber call in ParseCommandLine: the check loop asks CLI11 for the
// count of each name listed here, and CLI11 throws for a name it was never given.
constexpr NumberFlag kNumberFlags[] = {
    {"--frames", "stop after N frames", 1, kMaxFrames,
     [](Options& o, unsigned long long v) { o.frames = static_cast<int>(v); }},
    {"--races", "headless: play N whole races, one JSON line each", 1, kMaxRaces,
     [](Options& o, unsigned long long v) { o.races = static_cast<int>(v); }},
    {"--drive-mode", "0 drag, 1 easy tap, 2 swipe, 3 tap", 0, 3,
     [](Options& o, unsigned long long v) { o.driveMode = static_cast<int>(v); }},
    {"--level", "write this level into the profile before the first race", 1, game::ProfileLimits::kMaxLevel,
     [](Options& o, unsigned long long v) { o.level = static_cast<int>(v); }},
    {"--seed", "seed of the random numbers", 0, std::numeric_limits<unsigned long long>::max(),
     [](Options& o, unsigned long long v) { o.seed = v; }},
    {"--careers", "sim: play N careers, each from a fresh profile", 1, kMaxCareers,
     [](Options& o, unsigned long long v) { o.careers = static_cast<int>(v); }},
    {"--jobs", "sim: threads to play the careers on (default: every core)", 1, kMaxJobs,
     [](Options& o, unsigned long long v) { o.jobs = static_cast<int>(v); }},
    {"--reaction-min", "human driver: shortest reaction delay in ms (default 150)", 0, kMaxReactionMs,
     [](Options& o, unsigned long long v) { o.human.reactionMinMs = static_cast<int>(v); }},
    {"--reaction-max", "human driver: longest reaction delay in ms (default 300)", 0, kMaxReactionMs,
     [](Options& o, unsigned long long v) { o.human.reactionMaxMs = static_cast<int>(v); }},
};

// The human driver's fractional settings, checked like the whole numbers above.
struct DecimalFlag {
    const char* name;
    const char* help;
    double low;
    double high;
    void (*apply)(Options& options, double value);
};

// Registered by a loop, unlike the whole numbers, so an entry here is enough and this order is the
// one --help shows.
constexpr DecimalFlag kDecimalFlags[] = {
    {"--aim", "human driver: needle position aimed at (default 0.9)", 0.0, 1.0,
     [](Options& o, double v) { o.human.aim = static_cast<float>(v); }},
    {"--aim-error", "human driver: standard deviation of the miss in % of the rev band (default 10)", 0.0, 100.0,
     [](Options& o, double v) { o.human.aimErrorPercent = static_cast<float>(v); }},
    {"--offline-hours-per-race", "headless or sim: hours away after every race, paid as offline earnings", 0.0, 10000.0,
     [](Options& o, double v) { o.offlineHoursPerRace = v; }},
};

// Flags that only the human driver reads.
constexpr const char* kHumanFlags[] = {"--aim", "--aim-error", "--reaction-min", "--reaction-max"};

// Flags that only the simulator reads.
constexpr const char* kSimFlags[] = {"--careers", "--jobs", "--csv"};
// What `redline sim --help` lists after the simulator's own flags: what each simulated career
// reads (the human driver's flags too).
constexpr const char* kSimCareerFlags[] = {"--races", "--driver", "--buy", "--seed", "--tuning"};

// `name` must be in kNumberFlags, because the search result is dereferenced as it is. The
// string_view makes this a comparison of text, not of pointers.
const NumberFlag& FlagNamed(std::string_view name) {
    return *std::ranges::find_if(kNumberFlags, [name](const NumberFlag& flag) { return flag.name == name; });
}

// Paths where an empty text would silently mean something else (the default folder, no file).
constexpr const char* kPathFlags[] = {"--data-dir",  "--tuning",       "--screenshot", "--csv",
                                      "--telemetry", "--check-events", "--replay"};

// Decimal digits only: no sign, blanks, exponent or hex, so "-1" and "1e3" are refused rather
// than wrapped or truncated.
std::optional<unsigned long long> ParseWholeNumber(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a value past 64 bits as an error, so 18446744073709551615 passes and
    // 18446744073709551616 is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Plain decimals ("0.9", "10", ".5"): no sign, exponent, blanks or words such as "nan".
std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.2.3" passes the character test, but from_chars stops at the second point, short of the
    // end, and the text is refused. A lone "." fails as no number at all.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What the user typed, short enough for a one-line message.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 24;
    std::string shown(text.substr(0, kShown));
    // Control characters become blanks, so a line break in the argument cannot split the message.
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative where char is
    // signed.
    std::ranges::replace_if(
        shown, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    // A text of 30 characters shows its first 24 and then three dots; one of exactly 24 is shown
    // whole.
    return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

// The two sides of the first `at` in `text`, if it has one.
std::optional<std::pair<std::string_view, std::string_view>> SplitAt(std::string_view text, char at) {
    // Both halves are views into `text` and must not outlive it. A second separator stays in the
    // right half: "100x200x300" gives "100" and "200x300", which the number parser then refuses.
    const size_t where = text.find(at);
    if (where == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, where), text.substr(where + 1)};
}

// "GEAR:KMH": a forward gear that has a next one, and a speed a car can reach.
constexpr int kHighestShiftedGear = 7;
constexpr double kFastestShiftKmh = 1000.0;

// "3:120.5" becomes gear 3 at 120.5 km/h. Gears 0 and 8 are refused, and so is a missing side,
// since neither parser takes an empty text. A speed of 0 passes.
std::optional<MovedShift> ParseMovedShift(std::string_view text) {
    const auto sides = SplitAt(text, ':');
    if (!sides) return std::nullopt;
    const std::optional<unsigned long long> gear = ParseWholeNumber(sides->first);
    const std::optional<double> kmh = ParseDecimal(sides->second);
    if (!gear || *gear < 1 || *gear > kHighestShiftedGear || !kmh || *kmh > kFastestShiftKmh) return std::nullopt;
    return MovedShift{static_cast<int>(*gear), static_cast<float>(*kmh)};
}

// A window from a thumbnail to a large monitor turned on its side.
constexpr int kSmallestWindow = 64;
constexpr int kLargestWindow = 8192;

// The separator is a lower-case x, so "800X600" is refused, as is "800x". The range is tested on
// the 64-bit values, before the casts to int could cut anything off.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const auto sides = SplitAt(text, 'x');
    if (!sides) return std::nullopt;
    const std::optional<unsigned long long> w = ParseWholeNumber(sides->first);
    const std::optional<unsigned long long> h = ParseWholeNumber(sides->second);
    const auto inRange = [](unsigned long long v) { return v >= kSmallestWindow && v <= kLargestWindow; };
    if (!w || !h || !inRange(*w) || !inRange(*h)) return std::nullopt;
    return WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
}

// "auto" (0) or a fraction from a quarter to one, as plain decimals.
constexpr float kSmallestRenderScale = 0.25f;

// A result of 0 means auto and cannot be confused with a typed fraction, because anything below
// 0.25 is refused, "0" included.
std::optional<float> ParseRenderScale(std::string_view text) {
    if (text == "auto") return 0.0f;
    const std::optional<double> value = ParseDecimal(text);
    if (!value || *value < kSmallestRenderScale || *value > 1.0) return std::nullopt;
    return static_cast<float>(*value);
}

// The simulator's page of help: the main page lists the flags, this one those a run of careers
// reads, with their ranges, in one column as CLI11 lays them out.
std::string SimHelp(const CLI::App& cli, const CLI::App& sim) {
    // The order of these three lists is the order of the page.
    std::vector<const char*> names(std::begin(kSimFlags), std::end(kSimFlags));
    names.insert(names.end(), std::begin(kSimCareerFlags), std::end(kSimCareerFlags));
    names.insert(names.end(), std::begin(kHumanFlags), std::end(kHumanFlags));
    std::string text = sim.get_description() + "\nUsage: redline sim --careers N --races M [OPTIONS]\n\nOptions:\n";
    constexpr std::size_t kNameColumn = 30;
    for (const char* name : names) {
        // The flags are registered on the main app, not on the subcommand, so they are looked up
        // there. A name that is not registered is left out instead of throwing.
        const CLI::Option* option = cli.get_option_no_throw(name);
        if (option == nullptr) continue;
        // Flags given an option_text show that; the others show their type name, such as N.
        const std::string shown =
            option->get_option_text().empty() ? option->get_type_name() : option->get_option_text();
        std::string left = "  " + std::string(name) + " " + shown;
        // "  --careers N" is 13 characters and gets 17 blanks, so its description starts in line
        // with the rest. A longer left side is kept whole.
        if (left.size() < kNameColumn) left.resize(kNameColumn, ' ');
        text += left + option->get_description() + "\n";
    }
    return text;
}

// Leaves result.options unassigned. Exit code 2 tells a refused command line from a request for
// help, which ends with 0.
ParseResult Rejected(std::string message) {
    ParseResult result;
    result.message = "redline: " + std::move(message) + " (see --help)";
    result.exitCode = 2;
    return result;
}

}  // namespace

// The largest size of the game's aspect that fits inside `bounds`: one side is kept and the other
// is worked out from it.
WindowSize FitGameAspect(WindowSize bounds) {
    const engine::WindowSettings game;
    // Compared in whole numbers: 1080x2340 is exactly twice the game's 540x1170.
    const long long wide = static_cast<long long>(bounds.width) * game.height;
    // Compares width / height of both shapes by cross-multiplying, with no division and so no
    // rounding. The casts to long long come first, so the products are not formed in int.
    const long long tall = static_cast<long long>(bounds.height) * game.width;
    if (wide > tall) {
        // Bounds too wide: the height stays. Half the divisor is added to round to the nearest
        // pixel. For 800x600 and a 540x1170 game, (600 * 540 + 585) / 1170 is 277, which gives
        // 277x600.
        return {static_cast<int>((static_cast<long long>(bounds.height) * game.width + game.height / 2) / game.height),
                bounds.height};
    }
    // Bounds too tall, or of the very same shape: the width stays. 1080x2340 comes back unchanged,
    // since (1080 * 1170 + 270) / 540 is 2340.
    return {bounds.width,
            static_cast<int>((static_cast<long long>(bounds.width) * game.height + game.width / 2) / game.width)};
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Redline: a gear-shift drag race", "redline"};
    cli.add_flag("--headless", o.headless, "run without a window, at a fixed frame time");
    // CLI11 keeps a reference to each text until it parses. A std::map never moves its elements
    // when others are added, so those references hold; a growing vector would break them.
    std::map<std::string, std::string> numberTexts;
    // Added in the order --help lists them; read as text and checked after parsing.
    const auto addNumber = [&](const char* name) {
        const NumberFlag& flag = FlagNamed(name);
        cli.add_option(
               name, numberTexts[name],
               std::string(flag.help) + " (" + std::to_string(flag.low) + " to " + std::to_string(flag.high) + ")")
            ->type_name("N");
    };
    addNumber("--frames");
    addNumber("--races");
    // The transformer turns these names into the enum value while parsing and refuses other words,
    // so a bad name surfaces as a ParseError below. Case is ignored: "Human" works like "human".
    const std::map<std::string, Driver> drivers{{"perfect", Driver::Perfect}, {"early", Driver::Early},
                                                {"late", Driver::Late},       {"idle", Driver::Idle},
                                                {"human", Driver::Human},     {"ideal", Driver::Ideal}};
    cli.add_option("--driver", o.driver,
                   "shifting strategy of the computer player: perfect, early, late, idle, human or ideal (a window run "
                   "plays by itself when given)")
        ->transform(CLI::CheckedTransformer(drivers, CLI::ignore_case))
        ->option_text("NAME");
    const std::map<std::string, Buyer> buyers{
        {"none", Buyer::None}, {"cheapest", Buyer::Cheapest}, {"engine-first", Buyer::EngineFirst}};
    cli.add_option("--buy", o.buy, "what the computer player buys between races: none, cheapest or engine-first")
        ->transform(CLI::CheckedTransformer(buyers, CLI::ignore_case))
        ->option_text("NAME");
    // Referenced by CLI11 in the same way as numberTexts, so it too has to stay alive until
    // parsing is over.
    std::map<std::string, std::string> decimalTexts;
    for (const DecimalFlag& flag : kDecimalFlags) {
        char range[48];
        std::snprintf(range, sizeof range, " (%g to %g)", flag.low, flag.high);
        cli.add_option(flag.name, decimalTexts[flag.name], std::string(flag.help) + range)->type_name("X");
    }
    addNumber("--reaction-min");
    addNumber("--reaction-max");
    addNumber("--drive-mode");
    addNumber("--level");
    addNumber("--seed");
    const std::map<std::string, AdsScript> ads{
        {"ready", AdsScript::Ready}, {"none", AdsScript::None}, {"skip", AdsScript::Skip}, {"fail", AdsScript::Fail}};
    cli.add_option("--ads", o.ads, "headless advertising answer: ready, none, skip or fail")
        ->transform(CLI::CheckedTransformer(ads, CLI::ignore_case));
    cli.add_option("--data-dir", o.dataDir, "folder of profile.db, tuning.json and events.jsonl")->type_name("DIR");
    cli.add_option("--tuning", o.tuningFile, "tuning file to read instead of DATA_DIR/tuning.json")->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot, "windowed: save the last frame as a PNG and exit")
        ->type_name("FILE.png");
    cli.add_flag("--fixed-frames", o.fixedFrames,
                 "windowed: advance 1/60 s per frame, so a screenshot at frame N shows the same moment every run");
    cli.add_flag("--demo", o.demo, "the engine demo scene: a box car under constant torque");
    cli.add_option("--check-events", o.checkEvents,
                   "check an events file against the register of analytics events, print the counts and exit");
    cli.add_option("--telemetry", o.telemetryFile,
                   "headless: write one CSV row per physics step of the player's car and one per rated shift")
        ->type_name("FILE.csv");
    cli.add_option(
           "--replay", o.replayFile,
           "play a recorded race (DATA_DIR/last-race.replay is the last one) and print its line: without a window, "
           "or shown in one with --window WxH (or --screenshot, --fixed-frames, --stats, --render-scale)")
        ->type_name("FILE");
    cli.add_flag("--verbose", o.verbose, "print the developer's debug lines on stderr too");
    cli.add_flag("--trace", o.trace, "headless: print speed, gear and position every second of a race on stderr");
    // Fallthrough hands flags written after `sim` up to the main app, where all of them are
    // registered. Without it, `redline sim --careers 5` would not reach --careers.
    CLI::App* sim =
        cli.add_subcommand("sim",
                           "play careers side by side without a window: one CSV row per race, a summary at the end")
            ->fallthrough();
    addNumber("--careers");
    addNumber("--jobs");
    cli.add_option("--csv", o.csvFile, "sim: write the rows to FILE instead of stdout")->type_name("FILE");
    cli.add_flag("--stats", o.stats,
                 "windowed: print the time to the first frame, frame-time percentiles and memory on stderr at exit");
    std::string shiftAtText;
    cli.add_option("--shift-at", shiftAtText,
                   "ideal driver: leave gear G at K km/h instead of at its ideal point, to measure what a shift costs")
        ->type_name("G:K");
    std::string windowText;
    cli.add_option("--window", windowText,
                   "windowed: open the window at WxH pixels, or the largest of the game's aspect inside it")
        ->type_name("WxH");
    std::string scaleText;
    cli.add_option("--render-scale", scaleText,
                   "windowed: draw the scene at this fraction of the window's size (0.25 to 1), or auto (the default): "
                   "as large as holds 60 frames a second")
        ->type_name("S|auto");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first; the other order
        // would report a request for help as a mistake.
        ParseResult result;
        result.message = sim->parsed() ? SimHelp(cli, *sim) : cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        // One line: the first line of CLI11's message.
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        return Rejected(what);
    }

    // A flag that was not given is skipped, which leaves the default in Options. "--jobs 2000"
    // ends here with "--jobs takes a whole number from 1 to 1024, not '2000'".
    for (const NumberFlag& flag : kNumberFlags) {
        if (cli.count(flag.name) == 0) continue;
        const std::string& text = numberTexts[flag.name];
        const std::optional<unsigned long long> value = ParseWholeNumber(text);
        if (!value || *value < flag.low || *value > flag.high) {
            return Rejected(std::string(flag.name) + " takes a whole number from " + std::to_string(flag.low) + " to " +
                            std::to_string(flag.high) + ", not " + Quoted(text));
        }
        flag.apply(o, *value);
    }
    for (const DecimalFlag& flag : kDecimalFlags) {
        if (cli.count(flag.name) == 0) continue;
        const std::string& text = decimalTexts[flag.name];
        const std::optional<double> value = ParseDecimal(text);
        if (!value || *value < flag.low || *value > flag.high) {
            char range[64];
            std::snprintf(range, sizeof range, " takes a number from %g to %g, not ", flag.low, flag.high);
            return Rejected(std::string(flag.name) + range + Quoted(text));
        }
        flag.apply(o, *value);
    }
    // Goes by whether the flag was typed, not by its value, so even a value equal to the default
    // is refused for another driver.
    for (const char* name : kHumanFlags) {
        if (o.driver != Driver::Human && cli.count(name) > 0)
            return Rejected(std::string(name) + " belongs to --driver human");
    }
    // Asks the subcommand itself, because o.sim is assigned only further down.
    if (o.offlineHoursPerRace > 0.0 && !o.headless && !sim->parsed()) {
        return Rejected("--offline-hours-per-race needs --headless or 'redline sim'");
    }
    // Runs after both values are in place, so one flag can clash with the other's default:
    // --reaction-min 400 alone is above the default maximum of 300. Equal values pass.
    if (o.human.reactionMinMs > o.human.reactionMaxMs) {
        return Rejected("--reaction-min " + std::to_string(o.human.reactionMinMs) + " is above --reaction-max " +
                        std::to_string(o.human.reactionMaxMs));
    }
    for (const char* name : kPathFlags) {
        // Tells a flag given with an empty text from one not given, which the Options fields alone
        // cannot show.
        if (cli.count(name) > 0 && cli.get_option(name)->as<std::string>().empty()) {
            return Rejected(std::string(name) + " needs a path, not an empty text");
        }
    }
    // With an error code, is_directory returns false instead of throwing when the path cannot be
    // examined. A path that does not exist therefore passes these two checks.
    std::error_code ignored;
    if (!o.tuningFile.empty() && std::filesystem::is_directory(o.tuningFile, ignored)) {
        return Rejected("--tuning " + o.tuningFile.string() + " is a folder, not a tuning file");
    }
    if (!o.checkEvents.empty() && std::filesystem::is_directory(o.checkEvents, ignored)) {
        return Rejected("--check-events " + o.checkEvents.string() + " is a folder, not an events file");
    }
    // Has to stay ahead of the checks on o.headless below, since this block may set it.
    if (!o.replayFile.empty()) {
        if (o.demo || o.sim || !o.checkEvents.empty())
            return Rejected("--replay plays a race; it goes with no other mode");
        // The recording settles these, so they are refused instead of being dropped without a
        // word.
        if (cli.count("--races") > 0 || cli.count("--driver") > 0 || cli.count("--level") > 0 ||
            cli.count("--drive-mode") > 0 || cli.count("--buy") > 0) {
            return Rejected(
                "--replay plays the race as recorded; --races, --driver, --buy, --level and --drive-mode do not go "
                "with it");
        }
        // Shown in a window when a window is asked for; otherwise it prints its line headless.
        const bool windowAsked = cli.count("--window") > 0 || cli.count("--screenshot") > 0 ||
                                 cli.count("--fixed-frames") > 0 || cli.count("--stats") > 0 ||
                                 cli.count("--render-scale") > 0;
        // This also lets --telemetry go with a replay that has no window: the check below then
        // finds headless set.
        if (!windowAsked) o.headless = true;
        if (windowAsked && o.headless) return Rejected("--replay with --headless opens no window; drop one of them");
    }
    if (!o.telemetryFile.empty() && !o.headless)
        return Rejected("--telemetry belongs to a headless run; add --headless");
    // The driver is checked before the text, so with another driver the message is about the
    // driver even if the text is malformed too.
    if (cli.count("--shift-at") > 0) {
        if (o.driver != Driver::Ideal) return Rejected("--shift-at belongs to --driver ideal");
        o.shiftAt = ParseMovedShift(shiftAtText);
        if (!o.shiftAt) {
            return Rejected("--shift-at takes GEAR:KMH, a gear from 1 to " + std::to_string(kHighestShiftedGear) +
                            " and a speed up to " + std::to_string(static_cast<int>(kFastestShiftKmh)) + ", not " +
                            Quoted(shiftAtText));
        }
    }
    if (cli.count("--window") > 0) {
        const std::optional<WindowSize> size = ParseWindowSize(windowText);
        if (!size) {
            return Rejected("--window takes WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestWindow) +
                            " to " + std::to_string(kLargestWindow) + ", not " + Quoted(windowText));
        }
        // The limits above apply to the size as typed; fitting then keeps one side and can only
        // shrink or keep the other.
        o.window = FitGameAspect(*size);
    }
    if (cli.count("--render-scale") > 0) {
        const std::optional<float> scale = ParseRenderScale(scaleText);
        if (!scale) return Rejected("--render-scale takes auto or a fraction from 0.25 to 1, not " + Quoted(scaleText));
        o.renderScale = *scale;
    }
    // Counts the flags instead of reading the fields, so "--render-scale auto" is refused with
    // --headless as well.
    for (const char* name : {"--window", "--render-scale"}) {
        if (o.headless && cli.count(name) > 0) return Rejected(std::string(name) + " needs a window; drop --headless");
    }
    if (!o.screenshot.empty() && o.headless) return Rejected("--screenshot needs a window; drop --headless");
    // Given frame counts start at 1, so a value below that means --frames was left out.
    if (!o.screenshot.empty() && o.frames < 1) {
        return Rejected("--screenshot needs --frames N to know which frame to save");
    }
    o.sim = sim->parsed();
    for (const char* name : kSimFlags) {
        if (!o.sim && cli.count(name) > 0) return Rejected(std::string(name) + " belongs to 'redline sim'");
    }
    // The number table accepts neither flag below 1, so these values mean that it was not given.
    if (o.sim && (o.careers == 0 || o.races < 1)) return Rejected("sim needs --careers N and --races M");
    if (o.sim && (o.headless || o.demo || !o.screenshot.empty() || o.frames > 0)) {
        return Rejected("sim plays whole races without a window; drop --headless, --demo, --frames and --screenshot");
    }
    // Set by the presence of --driver whichever name follows, "idle" included.
    o.autoplay = cli.count("--driver") > 0;
    // An empty --data-dir was refused above, so an empty path here means the flag was absent.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    ParseResult result;
    // The one place where options are assigned: a result from any earlier return carries a message
    // instead.
    result.options = o;
    return result;
}

}  // namespace app
