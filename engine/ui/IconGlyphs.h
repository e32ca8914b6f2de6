#pragma once

#include <span>
#include <string_view>

namespace engine {

// The Font Awesome 4.7 pictures the game draws, by name. Only these are put in the font atlas.
class IconGlyphs {
public:
    struct Entry {
        std::string_view name;
        unsigned codepoint;
    };
    [[nodiscard]] static std::span<const Entry> All();
    // 0 for a name that is not in the table.
    [[nodiscard]] static unsigned Find(std::string_view name);
};

}  // namespace engine
