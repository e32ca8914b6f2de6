#pragma once

#include <string>

#include "game/publisher/Params.h"

namespace game {

// One analytics event as it leaves the game.
struct AnalyticsEvent {
    std::string name;
    int level = 0;
    Params params;

    // The events file's line, without the line break:
    //   {"name":"user_changedGear","level":3,"strings":{"currentSpeed":"45 KMh"},"ints":{"previousGear":1},"doubles":{"newGear":2.0}}
    // Each map appears only when it holds something; doubles always carry a decimal point so a
    // reader can tell them from ints, and a non-finite double (which JSON cannot hold) is null.
    [[nodiscard]] std::string ToJsonLine() const;
};

}  // namespace game
