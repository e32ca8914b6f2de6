/*
 * Turns the tuning store's record of reads and the sink's recent events into lines of text for the
 * developer overlay. Add registers one function per section, and each call of these builds its
 * lines afresh from the live sources. Nothing is kept here, and neither source is changed.
 */
#include "game/ads/TelemetryOverlay.h"

#include <charconv>
#include <optional>

#include "engine/ui/UiSystem.h"
#include "game/ads/RegisteredEventSink.h"
#include "game/publisher/RemoteConfig.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/TuningValue.h"

namespace game {
namespace {

// Gives the shortest text that reads back as the same double, whatever the locale: 0.5 becomes
// "0.5". Such text needs at most 24 characters, so the buffer suffices. to_chars writes no
// terminator, hence the length from written.ptr.
std::string DoubleText(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// The register's word keys are the hidden coin codes: the overlay is seen over a player's
// shoulder and on screenshots, so it says whether a code is on, never what it is.
bool IsSecret(const std::string& key) {
    // A key without a row in the register counts as not secret and is shown in full.
    const TuningKey* row = TuningKeys::Find(key);
    return row && row->kind == TuningKind::Word;
}

std::string Masked(const std::string& code) { return code.empty() ? "(off)" : "(hidden)"; }

}  // namespace

std::vector<std::string> TelemetryOverlay::TuningLines(const RemoteConfig& tuning) {
    std::vector<std::string> lines;
    for (const TuningReadRecord& read : tuning.Reads()) {
        const auto found = tuning.Variables().find(read.key);
        // Parsed here rather than through the store's getters, which would count as reads.
        std::optional<std::string> fromFile;
        if (found != tuning.Variables().end()) {
            const std::string& text = found->second;
            // Follows the kind the game read the key as. If the text does not parse, fromFile
            // stays empty and the default is shown; text and words cannot fail. Numbers and
            // switches are printed from the parsed value, so they may be spelled differently from
            // the file.
            switch (read.kind) {
                case TuningKind::Integer:
                    if (auto v = TuningValue::ParseInt(text)) fromFile = std::to_string(*v);
                    break;
                case TuningKind::Decimal:
                    if (auto v = TuningValue::ParseFloat(text)) fromFile = DoubleText(*v);
                    break;
                case TuningKind::Boolean:
                    if (auto v = TuningValue::ParseBool(text)) fromFile = *v ? "true" : "false";
                    break;
                case TuningKind::Text:
                case TuningKind::Word: fromFile = text; break;
            }
        }
        // Decided by the register and not by read.kind, so a code stays masked even if it was read
        // as plain text. The mask must cover both places below that print a value, the one in
        // force and the ignored one.
        const bool secret = IsSecret(read.key);
        const std::string shown = fromFile.value_or(read.defaultText);
        std::string line = fromFile ? "* " : "  ";
        line += read.key + " = " + (secret ? Masked(shown) : shown);
        if (fromFile) {
            line += "  (file)";
        } else if (found != tuning.Variables().end()) {
            // A file value that does not parse as the key's kind leaves the default in force.
            line += "  (file value \"" + (secret ? Masked(found->second) : found->second) + "\" ignored)";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> TelemetryOverlay::EventLines(const RegisteredEventSink& events) {
    std::vector<std::string> lines;
    // Walks backwards to put the newest event first. Parameters are grouped by kind, not by
    // sending order: text in quotes, then integers, then doubles, as in: user_engineStop  L3
    // currentSpeed="36 KMh"  gear=4.
    for (auto it = events.Recent().rbegin(); it != events.Recent().rend(); ++it) {
        std::string line = it->name + "  L" + std::to_string(it->level);
        for (const auto& [key, value] : it->params.Strings()) line += "  " + key + "=\"" + value + "\"";
        for (const auto& [key, value] : it->params.Ints()) line += "  " + key + "=" + std::to_string(value);
        for (const auto& [key, value] : it->params.Doubles()) line += "  " + key + "=" + DoubleText(value);
        lines.push_back(std::move(line));
    }
    return lines;
}

void TelemetryOverlay::Add(engine::UiSystem& ui, const RemoteConfig& tuning, const RegisteredEventSink& events) {
    // The functions capture references and not copies, so each call shows the current state.
    ui.AddOverlayLines("Tuning in force", [&tuning] { return TuningLines(tuning); });
    ui.AddOverlayLines("Last events sent", [&events] { return EventLines(events); });
}

}  // namespace game
