#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/track/MapDefinition.h"

namespace game {

// The level data shipped with the game: the maps of content/levels.json and the opponent
// names of content/names.txt, both built into the program so a race never depends on
// finding files next to it.
class LevelContent {
public:
    // Parsed once; empty (with a log line) only if the shipped file is broken, which the
    // content tests rule out.
    [[nodiscard]] static const std::vector<MapDefinition>& Maps();
    // One name per line. The file's final line break is not part of the text, so the last
    // line does not turn into an empty name.
    [[nodiscard]] static std::string_view OpponentNames();

    // Reads a levels file; on failure `error` says what is wrong and where.
    [[nodiscard]] static std::optional<std::vector<MapDefinition>> ParseMaps(std::string_view json, std::string& error);
};

}  // namespace game
