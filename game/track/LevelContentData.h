#pragma once

#include <string_view>

namespace game {

// The content files as the build embedded them (generated from content/ by CMake).
struct LevelContentData {
    static std::string_view LevelsJson();
    static std::string_view NamesText();
};

}  // namespace game
