/*
 * Writes an analytics event as one line of JSON and reads such a line back. The writer builds the
 * text by hand so that doubles keep a visible decimal point, leaving only string quoting to the
 * JSON library. The reader relies on that point to tell doubles from ints, so the two number
 * formats must change together.
 */
#include "game/publisher/AnalyticsEvent.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// dump supplies the surrounding quotes and the escapes, line breaks included, so callers add none
// and the event stays on one line.
void AppendString(std::string& out, const std::string& text) {
    // Invalid UTF-8 (a player name typed on an odd keyboard) must not lose the event.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) {
        const size_t exponent = text.find('e');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    out += text;
}

// Starts with a comma, so a member must already have been written. The map's name goes in
// unescaped and has to be a plain word; the keys are escaped.
template <class Map, class AppendValue>
void AppendMap(std::string& out, const char* name, const Map& map, AppendValue appendValue) {
    if (map.empty()) return;
    out += ",\"";
    out += name;
    out += "\":{";
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        appendValue(out, value);
    }
    out += '}';
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
    std::string out = "{\"name\":";
    AppendString(out, name);
    out += ",\"level\":";
    out += std::to_string(level);
    AppendMap(out, "strings", params.Strings(), [](std::string& o, const std::string& v) { AppendString(o, v); });
    AppendMap(out, "ints", params.Ints(), [](std::string& o, int v) { o += std::to_string(v); });
    AppendMap(out, "doubles", params.Doubles(), [](std::string& o, double v) { AppendDouble(o, v); });
    out += '}';
    return out;
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJsonLine(std::string_view line, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<AnalyticsEvent> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // With exceptions turned off, bad JSON yields a discarded value, which the next line turns
    // into a failure.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    const auto name = json.find("name");
    const auto level = json.find("level");
    if (name == json.end() || !name->is_string()) return fail("no \"name\" text");
    if (level == json.end() || !level->is_number_integer()) return fail("no whole \"level\"");
    AnalyticsEvent event{name->get<std::string>(), level->get<int>(), {}};
    for (const auto& [key, value] : json.items()) {
        if (key == "name" || key == "level") continue;
        if (!value.is_object()) return fail("\"" + key + "\" is not an object");
        // The kinds are matched strictly: 2.0 under "ints" fails, and so does 2 under "doubles".
        // One bad value rejects the whole line, and the event built so far is dropped.
        for (const auto& [param, v] : value.items()) {
            if (key == "strings" && v.is_string()) {
                event.params.Set(param, v.get<std::string>());
            } else if (key == "ints" && v.is_number_integer()) {
                event.params.Set(param, v.get<int>());
            } else if (key == "doubles" && (v.is_number_float() || v.is_null())) {
                // The writer puts null for infinities as well as NaN, so an infinity comes back as
                // NaN.
                event.params.Set(param, v.is_null() ? std::nan("") : v.get<double>());
            } else {
                return fail("\"" + param + "\" in \"" + key + "\" holds " + v.dump());
            }
        }
    }
    return event;
}

}  // namespace game
