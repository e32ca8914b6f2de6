/*
 * Moves each key into the map for its value's type, so one name can hold a string, an integer and
 * a double at once.
 */
#include "game/publisher/Params.h"

#include <utility>

namespace game {

Params& Params::Set(std::string key, std::string value) {
    strings.insert_or_assign(std::move(key), std::move(value));
    return *this;
}

Params& Params::Set(std::string key, int value) {
    ints.insert_or_assign(std::move(key), value);
    return *this;
}

Params& Params::Set(std::string key, double value) {
    doubles.insert_or_assign(std::move(key), value);
    return *this;
}

}  // namespace game
