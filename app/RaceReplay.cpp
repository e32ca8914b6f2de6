#include "app/RaceReplay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/World.h"
#include "game/profile/BestTimes.h"
#include "game/profile/Profile.h"
#include "game/publisher/RemoteConfig.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

constexpr const char* kMagic = "redline-replay";
constexpr int kFormatVersion = 1;
// carLocked_0 to carLocked_11: the ownership keys the key table leaves out.
constexpr int kCarOwnershipKeys = 12;
// A race is given up after 120 s, a few events a frame at most; far past that is no replay.
constexpr std::uintmax_t kMostFileBytes = 4u << 20;
constexpr size_t kMostEvents = 200000;
constexpr size_t kMostTextBytes = 4096;

std::vector<std::string> ReplayedKeys() {
    std::vector<std::string> keys;
    for (const game::Profile::Key& row : game::Profile::Keys()) keys.emplace_back(row.key);
    for (int car = 0; car < kCarOwnershipKeys; ++car) keys.push_back(game::Profile::CarLockedKey(car));
    return keys;
}

bool IsReplayedKey(const std::string& key) {
    for (const std::string& known : ReplayedKeys()) {
        if (known == key) return true;
    }
    return false;
}

// Texts may hold blanks and line breaks; hex keeps one value to one word.
std::string ToHex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex.empty() ? "-" : hex;
}

std::optional<std::string> FromHex(const std::string& hex) {
    if (hex == "-") return std::string();
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMostTextBytes) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high * 16 + low);
    }
    return text;
}

const char* KindWord(engine::PointerEventKind kind) {
    switch (kind) {
        case engine::PointerEventKind::Down: return "down";
        case engine::PointerEventKind::Move: return "move";
        case engine::PointerEventKind::Up: return "up";
    }
    return "move";
}

std::optional<engine::PointerEventKind> KindOfWord(const std::string& word) {
    if (word == "down") return engine::PointerEventKind::Down;
    if (word == "move") return engine::PointerEventKind::Move;
    if (word == "up") return engine::PointerEventKind::Up;
    return std::nullopt;
}

std::string ExactDouble(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

bool ReadExactDouble(std::istream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && value >= 0.0 && value < 1e12;
}

std::string ClockText(const engine::Clock& clock) {
    std::string text;
    for (const double value : {static_cast<double>(clock.timeScale), static_cast<double>(clock.fixedDeltaTime),
                               static_cast<double>(clock.maximumDeltaTime), static_cast<double>(clock.deltaTime),
                               static_cast<double>(clock.unscaledDeltaTime), clock.time, clock.unscaledTime,
                               clock.realtimeSinceStartup, clock.fixedTime, clock.fixedAccumulator}) {
        text += " " + ExactDouble(value);
    }
    return text + " " + std::to_string(clock.frameCount);
}

bool ReadClock(std::istream& in, engine::Clock& clock) {
    double parts[10] = {};
    for (double& part : parts) {
        if (!ReadExactDouble(in, part)) return false;
    }
    // A step of nothing, or of more than a second, is no clock the game ran on.
    if (!(parts[1] > 0.0 && parts[1] <= 1.0)) return false;
    clock.timeScale = static_cast<float>(parts[0]);
    clock.fixedDeltaTime = static_cast<float>(parts[1]);
    clock.maximumDeltaTime = static_cast<float>(parts[2]);
    clock.deltaTime = static_cast<float>(parts[3]);
    clock.unscaledDeltaTime = static_cast<float>(parts[4]);
    clock.time = parts[5];
    clock.unscaledTime = parts[6];
    clock.realtimeSinceStartup = parts[7];
    clock.fixedTime = parts[8];
    clock.fixedAccumulator = parts[9];
    clock.inFixedStep = false;
    // Digits only: a stream would read "-5" as a huge count.
    std::string frames;
    if (!(in >> frames) || frames.size() > 19 || frames.find_first_not_of("0123456789") != std::string::npos)
        return false;
    clock.frameCount = std::stoull(frames);
    return true;
}

std::string Hex64(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016llx", value);
    return buffer;
}

bool ReadHex64(std::istream& in, unsigned long long& value) {
    std::string word;
    if (!(in >> word) || word.size() != 16) return false;
    char* end = nullptr;
    value = std::strtoull(word.c_str(), &end, 16);
    return end == word.c_str() + word.size();
}

// Hexadecimal floats round-trip exactly: a pointer a hair off could miss a gate.
std::string ExactFloat(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

bool ReadExactFloat(std::istream& in, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    const double read = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !(read > -1e6 && read < 1e6)) return false;
    value = static_cast<float>(read);
    return true;
}

bool ReadState(std::istream& in, engine::RandomGenerator::State& state) {
    for (auto& part : state) {
        unsigned long long value = 0;
        if (!ReadHex64(in, value)) return false;
        part = value;
    }
    return true;
}

std::string StateText(const engine::RandomGenerator::State& state) {
    std::string text;
    for (const auto part : state) text += " " + Hex64(part);
    return text;
}

}  // namespace

unsigned long long TuningDigest(const game::RemoteConfig& tuning) {
    // FNV-1a over "key=value\n" in key order.
    unsigned long long hash = 14695981039346656037ull;
    auto add = [&hash](const std::string& text) {
        for (const unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [key, value] : tuning.Variables()) add(key + "=" + value + "\n");
    return hash;
}

void RaceReplay::CaptureStart(engine::World& world) {
    random = world.random().Snapshot();
    effectsRandom = world.effectsRandom().Snapshot();
    clock = world.clock();
    profile.clear();
    const engine::KeyValueStore& store = game::Session(world).profile.Store();
    for (const std::string& key : ReplayedKeys()) {
        switch (store.KindOf(key)) {
            case engine::StoredKind::Int: profile.push_back({key, false, store.GetInt(key), {}}); break;
            case engine::StoredKind::Text: profile.push_back({key, true, 0, store.GetString(key)}); break;
            default: break;
        }
    }
}

void RaceReplay::RestoreStart(engine::World& world) const {
    world.random().Restore(random);
    world.effectsRandom().Restore(effectsRandom);
    world.clock() = clock;
    engine::KeyValueStore& store = game::Session(world).profile.Store();
    for (const StoredValue& value : profile) {
        if (value.isText) {
            store.SetString(value.key, value.text);
        } else {
            store.SetInt(value.key, value.number);
        }
    }
}

std::string RaceReplay::ToText() const {
    std::ostringstream out;
    out << kMagic << " " << kFormatVersion << "\n";
    out << "tuning " << Hex64(tuningDigest) << "\n";
    out << "ads " << static_cast<int>(ads) << "\n";
    out << "driveMode " << driveMode.value_or(-1) << "\n";
    out << "random" << StateText(random) << "\n";
    out << "effects" << StateText(effectsRandom) << "\n";
    out << "clock" << ClockText(clock) << "\n";
    for (const StoredValue& value : profile) {
        if (value.isText) {
            out << "text " << value.key << " " << ToHex(value.text) << "\n";
        } else {
            out << "int " << value.key << " " << value.number << "\n";
        }
    }
    for (const Event& event : events) {
        out << "event " << event.frame << " " << KindWord(event.pointer.kind) << " "
            << ExactFloat(event.pointer.position.x) << " " << ExactFloat(event.pointer.position.y);
        // Only a second finger names its pointer, so mouse and one-finger races keep their old lines.
        if (event.pointer.pointer != 0) out << " " << event.pointer.pointer;
        out << "\n";
    }
    // Says the file is whole: a cut anywhere before it is seen.
    out << "end " << events.size() << "\n";
    return out.str();
}

std::optional<RaceReplay> RaceReplay::FromText(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    RaceReplay replay;
    int lineNumber = 0;
    auto fail = [&error, &lineNumber](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    if (text.empty()) return fail("the file is empty");
    if (!std::getline(lines, line)) return fail("the file is empty");
    ++lineNumber;
    {
        std::istringstream in(line);
        std::string magic;
        int version = 0;
        if (!(in >> magic) || magic != kMagic) return fail("not a Redline replay");
        if (!(in >> version) || version != kFormatVersion) return fail("a replay of another version of the game");
    }
    // Every entry ends its line; a file that stops inside one was cut.
    if (text.back() != '\n') {
        lineNumber = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        return fail("the file is cut short");
    }
    bool seenTuning = false;
    bool seenRandom = false;
    bool seenEffects = false;
    bool seenClock = false;
    int lastFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) return fail("an empty line");
        bool ok = true;
        if (word == "tuning") {
            ok = ReadHex64(in, replay.tuningDigest);
            seenTuning = true;
        } else if (word == "ads") {
            int ads = -1;
            ok = static_cast<bool>(in >> ads) && ads >= 0 && ads <= static_cast<int>(AdsScript::Fail);
            replay.ads = static_cast<AdsScript>(ads);
        } else if (word == "driveMode") {
            int mode = -2;
            ok = static_cast<bool>(in >> mode) && mode >= -1 && mode <= 3;
            if (mode >= 0) replay.driveMode = mode;
        } else if (word == "random") {
            ok = ReadState(in, replay.random);
            seenRandom = true;
        } else if (word == "effects") {
            ok = ReadState(in, replay.effectsRandom);
            seenEffects = true;
        } else if (word == "clock") {
            ok = ReadClock(in, replay.clock);
            seenClock = true;
        } else if (word == "int" || word == "text") {
            StoredValue value;
            value.isText = word == "text";
            std::string hex;
            ok = static_cast<bool>(in >> value.key) && IsReplayedKey(value.key) &&
                 (value.isText ? static_cast<bool>(in >> hex) : static_cast<bool>(in >> value.number));
            if (ok && value.isText) {
                const std::optional<std::string> decoded = FromHex(hex);
                ok = decoded.has_value();
                if (ok) value.text = *decoded;
            }
            if (ok) replay.profile.push_back(std::move(value));
        } else if (word == "event") {
            Event event;
            std::string kind;
            ok = static_cast<bool>(in >> event.frame >> kind) && event.frame >= lastFrame && event.frame > 0;
            const auto pointerKind = ok ? KindOfWord(kind) : std::nullopt;
            ok = pointerKind && ReadExactFloat(in, event.pointer.position.x) &&
                 ReadExactFloat(in, event.pointer.position.y);
            if (ok && !(in >> std::ws).eof()) ok = (in >> event.pointer.pointer) && event.pointer.pointer > 0;
            if (ok) {
                event.pointer.kind = *pointerKind;
                lastFrame = event.frame;
                if (replay.events.size() >= kMostEvents) return fail("more events than a race can hold");
                replay.events.push_back(event);
            }
        } else if (word == "end") {
            size_t count = 0;
            if (!(in >> count) || count != replay.events.size()) return fail("the event count does not match");
            if (!seenTuning || !seenRandom || !seenEffects || !seenClock) return fail("the race's start is missing");
            std::string rest;
            if (std::getline(lines, rest) && !rest.empty()) return fail("text after the end");
            return replay;
        } else {
            return fail("unknown entry \"" + word + "\"");
        }
        std::string extra;
        if (!ok || in >> extra) return fail("a damaged \"" + word + "\" entry");
    }
    ++lineNumber;
    return fail("the file is cut short (no end line)");
}

bool RaceReplay::Save(const std::filesystem::path& file, std::string& error) const {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToText();
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "the replay " + file.string() + " could not be written";
            return false;
        }
    }
    std::error_code failed;
    std::error_code ignored;
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        std::filesystem::remove(temporary, ignored);
        error = "the replay " + file.string() + " could not be written: " + failed.message();
        return false;
    }
    return true;
}

std::optional<RaceReplay> RaceReplay::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code failed;
    const std::uintmax_t bytes = std::filesystem::file_size(file, failed);
    if (failed || std::filesystem::is_directory(file)) {
        error = "the replay " + file.string() + " cannot be read";
        return std::nullopt;
    }
    if (bytes > kMostFileBytes) {
        error = "the replay " + file.string() + " is too large to be a race";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "the replay " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    std::optional<RaceReplay> replay = FromText(text.str(), why);
    if (!replay) error = "the replay " + file.string() + " is damaged (" + why + ")";
    return replay;
}

std::filesystem::path BestReplayFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / kBestReplaysFolder / ("level-" + std::to_string(level) + ".replay");
}

bool SaveBestReplay(const std::filesystem::path& dataDir, int level, const RaceReplay& replay,
                    const std::string& bestTimesText, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(dataDir / kBestReplaysFolder, failed);
    if (!replay.Save(BestReplayFile(dataDir, level), error)) return false;
    const game::BestTimes best = game::BestTimes::Parse(bestTimesText);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / kBestReplaysFolder, failed)) {
        const std::string name = entry.path().filename().string();
        int kept = 0;
        char tail = 0;
        // Only our own names are touched; anything else in the folder is the player's.
        if (std::sscanf(name.c_str(), "level-%d.repla%c", &kept, &tail) != 2 || tail != 'y' ||
            entry.path() != BestReplayFile(dataDir, kept)) {
            continue;
        }
        if (!best.Of(kept)) std::filesystem::remove(entry.path(), failed);
    }
    return true;
}

}  // namespace app
