#pragma once

#include <optional>
#include <string>
#include <string_view>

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
    // Reads such a line back. A line that is not one (bad JSON, a map holding a value of another
    // kind, an int that is not whole) gives nothing and, when asked, the reason.
    [[nodiscard]] static std::optional<AnalyticsEvent> FromJsonLine(std::string_view line,
                                                                    std::string* error = nullptr);
};

}  // namespace game
