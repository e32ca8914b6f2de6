#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/vehicle/CarSettings.h"

namespace game {

// The car table shipped with the game: content/cars.json, built into the program like the
// level content so a race never depends on finding files next to it.
class CarContent {
public:
    // Cars 0 to 5 are sold in the shop, 6 to 11 are the boss cars; the profile's car keys,
    // the shop and the boss rewards all count on exactly this many.
    static constexpr int kCarCount = 12;

    // The shipped table, parsed once. Empty only if the shipped file is broken (the content
    // tests rule that out); ShippedError() then says what is wrong.
    [[nodiscard]] static const std::vector<CarSettings>& Cars();
    // Empty when the shipped table is sound; otherwise one line naming the file, the car and
    // the field, for the program to print before it refuses to start.
    [[nodiscard]] static const std::string& ShippedError();

    // Reads a cars file; on failure `error` is one line: "cars.json: car 3: ...".
    [[nodiscard]] static std::optional<std::vector<CarSettings>> ParseCars(std::string_view json, std::string& error);
};

}  // namespace game
