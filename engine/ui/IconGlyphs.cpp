/*
 * Maps icon names to code points through one constant table, which All exposes whole and Find
 * searches by name. Some names are aliases that share a code point, such as "gear" and "cog", so a
 * walk over the table meets the same glyph more than once.
 */
#include "engine/ui/IconGlyphs.h"

namespace engine {
namespace {

// Code points from the font's own style sheet; the short names the game uses come first.
constexpr IconGlyphs::Entry kIcons[] = {
    {"coin", 0xf155},
    {"usd", 0xf155},
    {"money", 0xf0d6},
    {"gear", 0xf013},
    {"cog", 0xf013},
    {"cogs", 0xf085},
    {"volume", 0xf028},
    {"volume-up", 0xf028},
    {"volume-down", 0xf027},
    {"volume-off", 0xf026},
    {"vibration", 0xf10b},
    {"mobile", 0xf10b},
    {"lock", 0xf023},
    {"unlock", 0xf09c},
    {"car", 0xf1b9},
    {"trophy", 0xf091},
    {"play", 0xf04b},
    {"pause", 0xf04c},
    {"star", 0xf005},
    {"star-o", 0xf006},
    {"bolt", 0xf0e7},
    {"arrow-up", 0xf062},
    {"arrow-down", 0xf063},
    {"arrow-left", 0xf060},
    {"arrow-right", 0xf061},
    {"chevron-up", 0xf077},
    {"chevron-down", 0xf078},
    {"chevron-left", 0xf053},
    {"chevron-right", 0xf054},
    {"check", 0xf00c},
    {"times", 0xf00d},
    {"refresh", 0xf021},
    {"repeat", 0xf01e},
    {"shopping-cart", 0xf07a},
    {"user", 0xf007},
    {"tachometer", 0xf0e4},
    {"fire", 0xf06d},
    {"rocket", 0xf135},
    {"video-camera", 0xf03d},
    {"film", 0xf008},
    {"gift", 0xf06b},
    {"home", 0xf015},
    {"plus", 0xf067},
    {"wrench", 0xf0ad},
    {"flag-checkered", 0xf11e},
    {"road", 0xf018},
    {"thermometer-full", 0xf2c7},
    {"hand-pointer-o", 0xf25a},
    {"toggle-on", 0xf205},
    {"toggle-off", 0xf204},
    {"pencil", 0xf040},
    {"circle", 0xf111},
    {"diamond", 0xf219},
    {"question-circle", 0xf059},
    {"info-circle", 0xf05a},
    {"clock-o", 0xf017},
    {"snowflake-o", 0xf2dc},
    {"random", 0xf074},
    {"cubes", 0xf1b3},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run and callers need not copy it.
std::span<const IconGlyphs::Entry> IconGlyphs::All() { return kIcons; }

// Scans from the top for an exact, case-sensitive match: "cog" gives 0xf013, "Cog" gives 0. No
// entry may use 0 as its code point, since callers could not tell it from a miss.
unsigned IconGlyphs::Find(std::string_view name) {
    for (const Entry& e : kIcons) {
        if (e.name == name) return e.codepoint;
    }
    return 0;
}

}  // namespace engine
