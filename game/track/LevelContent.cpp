/*
 * Turns the levels JSON into map definitions, checking each required field before it is converted.
 * The helpers throw at the first problem, carrying a `where` text that names the entry, and
 * ParseMaps turns that into an error string, so a file is accepted whole or not at all. Maps runs
 * this over the embedded text and keeps the result, while the opponent names are passed on
 * unparsed.
 */
#include "game/track/LevelContent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/track/LevelContentData.h"

namespace game {
namespace {

using nlohmann::json;

// Thrown inside ParseMaps only, to leave with a message that names the offending entry.
struct ContentError {
    std::string message;
};

// The reference points into the parsed document and is valid only as long as that lives. A value
// that is not an object is reported as missing the field.
const json& Field(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) throw ContentError{where + ": missing \"" + name + "\""};
    return object.at(name);
}

float Number(const json& object, const char* name, const std::string& where) {
    const json& value = Field(object, name, where);
    if (!value.is_number()) throw ContentError{where + ": \"" + name + "\" is not a number"};
    return value.get<float>();
}

int Whole(const json& object, const char* name, const std::string& where) {
    const json& value = Field(object, name, where);
    // A number written as 5.0 is stored as floating point and refused here, so no fraction is ever
    // cut off silently.
    if (!value.is_number_integer()) throw ContentError{where + ": \"" + name + "\" is not a whole number"};
    return value.get<int>();
}

std::vector<MapDefinition::PrizeLine> PrizeLines(const json& list, const std::string& where) {
    if (!list.is_array()) throw ContentError{where + ": \"prizeLines\" is not a list"};
    std::vector<MapDefinition::PrizeLine> lines;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + " prize line " + std::to_string(i + 1);
        lines.push_back({Number(list[i], "afterFinish", at), Whole(list[i], "carpanMiktari", at)});
    }
    return lines;
}

MapDefinition Map(const json& entry, const std::vector<MapDefinition::PrizeLine>& sharedPrizeLines, size_t index) {
    // The position in the file is used rather than the "map" field, which may itself be the
    // missing one. Entries count from 1 in messages, so index 0 reads "map entry 1".
    const std::string where = "map entry " + std::to_string(index + 1);
    MapDefinition map;
    map.number = Whole(entry, "map", where);
    const json& finish = Field(entry, "finishPos", where);
    // The type and size tests must come first, as the element tests rely on indices 0 to 2 being
    // there.
    if (!finish.is_array() || finish.size() != 3 || !finish[0].is_number() || !finish[1].is_number() ||
        !finish[2].is_number()) {
        throw ContentError{where + ": \"finishPos\" is not [x, y, z]"};
    }
    map.finishPos = {finish[0].get<float>(), finish[1].get<float>(), finish[2].get<float>()};
    map.stage = Whole(entry, "stage", where);
    // A map's own list replaces the shared one and is not added to it, so an empty list leaves the
    // map without prize lines.
    map.prizeLines = entry.contains("prizeLines") ? PrizeLines(entry.at("prizeLines"), where) : sharedPrizeLines;
    const json& lanes = Field(entry, "lanes", where);
    if (!lanes.is_array() || lanes.size() != MapDefinition::kLanes) {
        throw ContentError{where + ": \"lanes\" must list " + std::to_string(MapDefinition::kLanes) + " lanes"};
    }
    for (size_t i = 0; i < MapDefinition::kLanes; ++i) {
        // Lanes count from 0 in messages, unlike map entries and prize lines, to match the lane
        // indices used in the game.
        const std::string at = where + " lane " + std::to_string(i);
        map.engineTorque[i] = Number(lanes[i], "engineTorque", at);
        map.numberOfGear[i] = Whole(lanes[i], "numberOfGear", at);
        map.speedOfGear[i] = Number(lanes[i], "speedOfGear", at);
        map.delayTime[i] = Number(lanes[i], "delayTime", at);
    }
    return map;
}

}  // namespace

std::optional<std::vector<MapDefinition>> LevelContent::ParseMaps(std::string_view text, std::string& error) {
    // The last argument turns off the parser's exceptions; malformed text gives a discarded value
    // instead, which is tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "levels: not valid JSON";
        return std::nullopt;
    }
    try {
        std::vector<MapDefinition::PrizeLine> shared;
        // The shared list is optional. A document that is not an object skips this step and is
        // then reported by Field as missing "maps".
        if (document.is_object() && document.contains("prizeLines")) {
            shared = PrizeLines(document.at("prizeLines"), "levels");
        }
        const json& list = Field(document, "maps", "levels");
        if (!list.is_array()) throw ContentError{"levels: \"maps\" is not a list"};
        std::vector<MapDefinition> maps;
        for (size_t i = 0; i < list.size(); ++i) maps.push_back(Map(list[i], shared, i));
        return maps;
    } catch (const ContentError& e) {
        error = e.message;
        return std::nullopt;
    }
}

const std::vector<MapDefinition>& LevelContent::Maps() {
    // A static local is initialised once, on the first call. A failed parse is kept as well: later
    // calls return the same empty list without parsing or logging again.
    static const std::vector<MapDefinition> maps = [] {
        std::string error;
        auto parsed = ParseMaps(LevelContentData::LevelsJson(), error);
        if (!parsed) {
            engine::Log::Error("shipped level content is broken: " + error);
            return std::vector<MapDefinition>();
        }
        return std::move(*parsed);
    }();
    return maps;
}

std::string_view LevelContent::OpponentNames() { return LevelContentData::NamesText(); }

}  // namespace game
