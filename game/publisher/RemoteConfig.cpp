/*
 * Holds tuning values as text and answers typed reads from them, falling back to the caller's
 * default when a key is absent or its text does not parse. Both ways in, a JSON load and Set, pass
 * each value through Admitted, which checks it against the register. A load clears the old values
 * first and moves the new ones in only at its end, so a failed load leaves none. Every read is
 * also recorded, whether or not a value was found.
 */
#include "game/publisher/RemoteConfig.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/TuningCheck.h"
#include "game/publisher/TuningValue.h"

namespace game {
namespace {

void ReportIgnored(std::string_view origin, std::string_view reason) {
    std::string line = "tuning file ";
    line += origin;
    line += " ignored, using the built-in defaults: ";
    line += reason;
    // One line, whatever the parser said.
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    engine::Log::Warning(line);
}

// A value the register gives no room for never reaches a reader: the reader's own default
// answers instead, and the designer learns why in one line. A list loses only its bad pieces,
// each of which its reader then treats as absent for that one level.
std::optional<std::string> Admitted(std::string_view key, std::string value) {
    const TuningKey* row = TuningKeys::Find(key);
    if (!row) return value;  // read by nothing the register knows of; its reader decides
    const std::optional<std::string> problem = TuningCheck::Problem(*row, value);
    if (!problem) return value;
    // Only a list can get here: Problem finds no fault with free text. The mended text replaces
    // the value, while a bad value of another kind is dropped whole below.
    if (row->kind == TuningKind::Text) {
        MendedList mended = TuningCheck::Mended(*row, value);
        engine::Log::Warning(TuningCheck::ListWarning(*row, value, mended));
        return std::move(mended.text);
    }
    engine::Log::Warning(TuningCheck::Warning(*row, value, *problem));
    return std::nullopt;
}

}  // namespace

const std::string* RemoteConfig::Find(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // The pointer returned holds only until the entry is changed or erased.
    const auto found = variables.find(key);
    return found == variables.end() ? nullptr : &found->second;
}

void RemoteConfig::Record(std::string_view key, TuningKind kind, std::string defaultText) const {
    for (const TuningReadRecord& read : reads) {
        // All three parts must match, so one key read with two different defaults leaves two
        // records.
        if (read.key == key && read.kind == kind && read.defaultText == defaultText) return;
    }
    reads.push_back({std::string(key), kind, std::move(defaultText)});
}

std::string RemoteConfig::Get(std::string_view key, std::string_view def) const {
    // Recorded before the lookup, so the read is listed even when a loaded value answers it.
    Record(key, TuningKind::Text, std::string(def));
    const std::string* value = Find(key);
    return value ? *value : std::string(def);
}

int RemoteConfig::GetInt(std::string_view key, int def) const {
    Record(key, TuningKind::Integer, std::to_string(def));
    const std::string* value = Find(key);
    // The text can still fail to parse here, for instance under a key the register does not know,
    // which Admitted lets through unchecked.
    return value ? TuningValue::ParseInt(*value).value_or(def) : def;
}

float RemoteConfig::GetFloat(std::string_view key, float def) const {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f is recorded as "0.1"; 32 characters are ample for that.
    const auto written = std::to_chars(text, text + sizeof text, def);
    Record(key, TuningKind::Decimal, std::string(text, written.ptr));
    const std::string* value = Find(key);
    return value ? TuningValue::ParseFloat(*value).value_or(def) : def;
}

bool RemoteConfig::GetBool(std::string_view key, bool def) const {
    Record(key, TuningKind::Boolean, def ? "true" : "false");
    const std::string* value = Find(key);
    return value ? TuningValue::ParseBool(*value).value_or(def) : def;
}

bool RemoteConfig::LoadFile(const std::filesystem::path& file) {
    variables.clear();
    std::error_code error;
    // The error_code overloads report trouble without throwing. A path whose state cannot be
    // determined counts as missing here and ends without a report.
    if (!std::filesystem::exists(file, error)) return false;
    if (std::filesystem::is_directory(file, error)) {
        ReportIgnored(file.string(), "it is a folder, not a file");
        return false;
    }
    // A tuning file is a page of keys; parsing a huge one (a runaway export, 30 MB of "[")
    // would take gigabytes before it could be refused.
    if (const auto size = std::filesystem::file_size(file, error); !error && size > kMaxTuningFileBytes) {
        ReportIgnored(file.string(), "it is " + std::to_string(size) + " bytes, more than the " +
                                         std::to_string(kMaxTuningFileBytes) + " a tuning file may hold");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file lands here too: not a JSON object either.
        ReportIgnored(file.string(), in ? "the file is empty" : "the file cannot be read");
        return false;
    }
    return LoadJson(text.str(), file.string());
}

bool RemoteConfig::LoadJson(std::string_view json, std::string_view origin) {
    variables.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        ReportIgnored(origin, "not valid JSON");
        return false;
    }
    if (!document.is_object()) {
        ReportIgnored(origin, "expected an object of key to value");
        return false;
    }
    std::map<std::string, std::string, std::less<>> loaded;
    for (const auto& [key, value] : document.items()) {
        if (value.is_null()) continue;
        if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            // The JSON text is what the typed getters parse later, so the number 5 and the string
            // "5" are stored alike.
            loaded.emplace(key, value.dump());
        } else {
            // One nested object or array refuses the whole document, unlike an out-of-range value,
            // which costs only its own entry.
            ReportIgnored(origin, "the value of \"" + key + "\" is not a string, number or boolean");
            return false;
        }
    }
    for (auto entry = loaded.begin(); entry != loaded.end();) {
        // The text is moved out, so the entry must either get the admitted text back or be erased.
        std::optional<std::string> admitted = Admitted(entry->first, std::move(entry->second));
        if (admitted) {
            entry->second = std::move(*admitted);
            ++entry;
        } else {
            entry = loaded.erase(entry);
        }
    }
    variables = std::move(loaded);
    return true;
}

void RemoteConfig::Set(std::string key, std::string value) {
    std::optional<std::string> admitted = Admitted(key, std::move(value));
    if (!admitted) {
        // A refused value also removes the earlier one: after a good "5" and then a bad text, the
        // key reads as its default, not as 5.
        variables.erase(key);
        return;
    }
    variables.insert_or_assign(std::move(key), std::move(*admitted));
}

void RemoteConfig::Clear() {
    variables.clear();
    // Loads keep the read records; only this call forgets them.
    reads.clear();
}

}  // namespace game
