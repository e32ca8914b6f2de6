#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/publisher/TuningKeys.h"

namespace game {

// One way the game read a key: its kind and the default named at the call site, in the
// register's text form ("5", "0.25", "true").
struct TuningReadRecord {
    std::string key;
    TuningKind kind;
    std::string defaultText;
};

// The remote tuning store of one game session: key → text, read with the caller's default. Locally the values come
// from a JSON file (DATA_DIR/tuning.json or --tuning FILE); without one every read answers its
// default, which is how the game is meant to play. The game itself never writes here.
class RemoteConfig {
public:
    RemoteConfig() = default;

    [[nodiscard]] std::string Get(std::string_view key, std::string_view def) const;
    [[nodiscard]] int GetInt(std::string_view key, int def) const;
    [[nodiscard]] float GetFloat(std::string_view key, float def) const;
    [[nodiscard]] bool GetBool(std::string_view key, bool def) const;

    // Replaces every value with those of `file`: a JSON object of key → string, number or
    // boolean (numbers and booleans are kept as their JSON text; null counts as absent).
    // A missing file quietly leaves no values. A file that cannot be read or is not such an
    // object is reported in one line on stderr and also leaves no values, so a typo never
    // half-applies a tuning. A single value of the wrong kind or outside its range in the
    // tuning register is dropped with one warning line naming key, value and range, so its
    // readers get their defaults; a "|" list loses only its bad pieces, each read as absent
    // for its level. Returns whether values were loaded.
    // A file larger than kMaxTuningFileBytes is not read: reported, no values.
    bool LoadFile(const std::filesystem::path& file);
    static constexpr std::uintmax_t kMaxTuningFileBytes = 1 << 20;
    // Same rules for text already in memory; `origin` names it in the report.
    bool LoadJson(std::string_view json, std::string_view origin);

    // For the local back end and tests. A value outside its key's range in the tuning register
    // is refused as a loaded one is: one warning line, and the key reads as its default.
    void Set(std::string key, std::string value);
    void Clear();
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Variables() const { return variables; }

    // Every distinct (key, kind, default) read since the last Clear, in first-read order: what
    // the register is checked against, and what the developer overlay lists as in force.
    [[nodiscard]] const std::vector<TuningReadRecord>& Reads() const { return reads; }

private:
    [[nodiscard]] const std::string* Find(std::string_view key) const;
    void Record(std::string_view key, TuningKind kind, std::string defaultText) const;

    std::map<std::string, std::string, std::less<>> variables;
    // Reads happen when components start, a few dozen per scene load.
    mutable std::vector<TuningReadRecord> reads;
};

}  // namespace game
