/*
 * Holds two fixed tables, the stage palettes and the road surfaces, and the arithmetic that leads
 * from a level number to entries in both. A level goes through ThemeIndex to a row of the palette
 * table, which Get returns by reference. That row's firstRoadTexture then takes RoadTextureIndex
 * to one of two neighbouring entries in the road table. The tables are tied together by those
 * numbers alone, so reordering the road table means updating every firstRoadTexture that moved.
 * Callers receive views and references into the tables, not copies, and nothing here changes them
 * after initialisation.
 */
#include "game/track/SceneryThemes.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace game {
namespace {

// Splits a 0xRRGGBB number into channels by shifting each byte down, masking it and dividing by
// 255, so 0x00 becomes 0 and 0xFF becomes exactly 1. For example 0x2F80ED gives 47, 128 and 237,
// or about 0.18, 0.50 and 0.93. Alpha is fixed at 1, and bits above the lowest 24 are masked away,
// so an alpha byte put in front of the colour would have no effect.
constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// In SkyBoxColor order. The far fog of each stage sits near its horizon colour, so the strip
// melts into the sky instead of ending at a line; lamps and seats carry the stage's accent.
// clang-format off: one row a stage, laid out by hand so stages compare field by field
const std::array<SceneryTheme, 8> kThemes{{
    {.name = "Yesil",
     .firstRoadTexture = 2,
     .skyTop = Hex(0x2F80ED),
     .skyHorizon = Hex(0xBFE6FF),
     .skyBottom = Hex(0xE8F6FF),
     .skyExponent = 1.4f,
     .fogColor = Hex(0xC8E6F8),
     .fogDensity = 0.0036f,
     .ambient = Hex(0x7F8AA0),
     .sunColor = Hex(0xFFF3DD),
     .sunIntensity = 1.0f,
     .roadTint = Hex(0xFFFFFF),
     .kerbA = Hex(0xE53935),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0x7BC74D),
     .hills = Hex(0x58A845),
     .leaves = Hex(0x4CAF50),
     .leavesAlt = Hex(0x2E9D4A),
     .bark = Hex(0x7B5233),
     .barrier = Hex(0xE9E9E4),
     .rail = Hex(0xE53935),
     .accent = Hex(0xE53935),
     .stand = Hex(0xC9CED6),
     .seatsA = Hex(0x1E88E5),
     .seatsB = Hex(0xFFFFFF),
     .roof = Hex(0xE53935),
     .pole = Hex(0xB7BEC7),
     .lamp = Hex(0xFFF2C4)},
    {.name = "Mavi",
     .firstRoadTexture = 4,
     .skyTop = Hex(0x1565C0),
     .skyHorizon = Hex(0x9FD8FF),
     .skyBottom = Hex(0xD6F0FF),
     .skyExponent = 1.3f,
     .fogColor = Hex(0xA9D6F5),
     .fogDensity = 0.0038f,
     .ambient = Hex(0x7A8CA8),
     .sunColor = Hex(0xF4F8FF),
     .sunIntensity = 1.0f,
     .roadTint = Hex(0xF2F6FF),
     .kerbA = Hex(0x1E88E5),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0x62C28E),
     .hills = Hex(0x3D8F8A),
     .leaves = Hex(0x2FA37A),
     .leavesAlt = Hex(0x1F7F6A),
     .bark = Hex(0x6D4C3A),
     .barrier = Hex(0xEEF2F6),
     .rail = Hex(0x1E88E5),
     .accent = Hex(0x1E63D6),
     .stand = Hex(0xCAD3DE),
     .seatsA = Hex(0xFFC400),
     .seatsB = Hex(0x1E88E5),
     .roof = Hex(0x1565C0),
     .pole = Hex(0xC0C8D2),
     .lamp = Hex(0xE3F2FF)},
    {.name = "TanRengi",
     .firstRoadTexture = 0,
     .skyTop = Hex(0x3A8EDB),
     .skyHorizon = Hex(0xFBE3BC),
     .skyBottom = Hex(0xFFF1DC),
     .skyExponent = 1.6f,
     .fogColor = Hex(0xF3DDB9),
     .fogDensity = 0.0040f,
     .ambient = Hex(0x9A8C7E),
     .sunColor = Hex(0xFFE9C8),
     .sunIntensity = 1.05f,
     .roadTint = Hex(0xFFF8F0),
     .kerbA = Hex(0xFF7043),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0xE3BE7E),
     .hills = Hex(0xC98A4E),
     .leaves = Hex(0x8DAA3F),
     .leavesAlt = Hex(0x6E8F35),
     .bark = Hex(0x8A5A2F),
     .barrier = Hex(0xF1E6D2),
     .rail = Hex(0xFF7043),
     .accent = Hex(0xF4511E),
     .stand = Hex(0xD8CDBB),
     .seatsA = Hex(0xFF7043),
     .seatsB = Hex(0xFFFFFF),
     .roof = Hex(0xF4511E),
     .pole = Hex(0xC7BBAA),
     .lamp = Hex(0xFFE0B0)},
    {.name = "Sarimtrak",
     .firstRoadTexture = 6,
     .skyTop = Hex(0x4C7BD0),
     .skyHorizon = Hex(0xFFE08A),
     .skyBottom = Hex(0xFFF0C2),
     .skyExponent = 1.5f,
     .fogColor = Hex(0xF9E2A0),
     .fogDensity = 0.0040f,
     .ambient = Hex(0x9C9078),
     .sunColor = Hex(0xFFE7B0),
     .sunIntensity = 1.05f,
     .roadTint = Hex(0xFFFBEF),
     .kerbA = Hex(0xFFC107),
     .kerbB = Hex(0x263238),
     .ground = Hex(0xB5CC4F),
     .hills = Hex(0x8FA83A),
     .leaves = Hex(0xF5B82E),
     .leavesAlt = Hex(0xE8862A),
     .bark = Hex(0x7A4E2A),
     .barrier = Hex(0xF0EBDD),
     .rail = Hex(0xFFC107),
     .accent = Hex(0xFFB300),
     .stand = Hex(0xD2CCBC),
     .seatsA = Hex(0xFFC107),
     .seatsB = Hex(0x263238),
     .roof = Hex(0xFFB300),
     .pole = Hex(0xC6C0B0),
     .lamp = Hex(0xFFF0B0)},
    {.name = "Mor",
     .firstRoadTexture = 8,
     .skyTop = Hex(0x4A2A8C),
     .skyHorizon = Hex(0xE59AC8),
     .skyBottom = Hex(0xF6C6DE),
     .skyExponent = 1.3f,
     .fogColor = Hex(0xD9A3CF),
     .fogDensity = 0.0042f,
     .ambient = Hex(0x8F7FAF),
     .sunColor = Hex(0xFFE0F0),
     .sunIntensity = 0.95f,
     .roadTint = Hex(0xF6F0FF),
     .kerbA = Hex(0xAB47BC),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0x9A86D6),
     .hills = Hex(0x6F5BB5),
     .leaves = Hex(0xC266D9),
     .leavesAlt = Hex(0x8E44AD),
     .bark = Hex(0x5D4037),
     .barrier = Hex(0xF1ECF7),
     .rail = Hex(0xAB47BC),
     .accent = Hex(0x8E24AA),
     .stand = Hex(0xCFC8DC),
     .seatsA = Hex(0xAB47BC),
     .seatsB = Hex(0xFFFFFF),
     .roof = Hex(0x8E24AA),
     .pole = Hex(0xC4BCD4),
     .lamp = Hex(0xFFD6F5)},
    {.name = "YesilMor",
     .firstRoadTexture = 10,
     .skyTop = Hex(0x5B2C9F),
     .skyHorizon = Hex(0xC8A8F0),
     .skyBottom = Hex(0xE9DBFF),
     .skyExponent = 1.4f,
     .fogColor = Hex(0xC9B4EA),
     .fogDensity = 0.0038f,
     .ambient = Hex(0x8A88AE),
     .sunColor = Hex(0xFFF0E6),
     .sunIntensity = 1.0f,
     .roadTint = Hex(0xFAF7FF),
     .kerbA = Hex(0x7E57C2),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0x6CC04A),
     .hills = Hex(0x4F9A55),
     .leaves = Hex(0x43A047),
     .leavesAlt = Hex(0x9C6ADE),
     .bark = Hex(0x6D4C41),
     .barrier = Hex(0xECEAF2),
     .rail = Hex(0x7E57C2),
     .accent = Hex(0x673AB7),
     .stand = Hex(0xCBC9D8),
     .seatsA = Hex(0x7E57C2),
     .seatsB = Hex(0x8BC34A),
     .roof = Hex(0x673AB7),
     .pole = Hex(0xBDBACB),
     .lamp = Hex(0xEDE0FF)},
    {.name = "YesilPembe",
     .firstRoadTexture = 12,
     .skyTop = Hex(0xE0609A),
     .skyHorizon = Hex(0xFFD0E2),
     .skyBottom = Hex(0xFFE8F1),
     .skyExponent = 1.4f,
     .fogColor = Hex(0xFAD0E0),
     .fogDensity = 0.0038f,
     .ambient = Hex(0x9A8C9E),
     .sunColor = Hex(0xFFF0F4),
     .sunIntensity = 1.0f,
     .roadTint = Hex(0xFFF7FA),
     .kerbA = Hex(0xEC407A),
     .kerbB = Hex(0xFFFFFF),
     .ground = Hex(0x72C455),
     .hills = Hex(0x55A65A),
     .leaves = Hex(0xF48FB1),
     .leavesAlt = Hex(0x4CAF50),
     .bark = Hex(0x6D4C41),
     .barrier = Hex(0xF5EEF1),
     .rail = Hex(0xEC407A),
     .accent = Hex(0xD81B60),
     .stand = Hex(0xD6CDD2),
     .seatsA = Hex(0xEC407A),
     .seatsB = Hex(0xFFFFFF),
     .roof = Hex(0xD81B60),
     .pole = Hex(0xC9C0C5),
     .lamp = Hex(0xFFE3EE)},
    {.name = "KanKirmizi",
     .firstRoadTexture = 14,
     .skyTop = Hex(0x8E2440),
     .skyHorizon = Hex(0xFF9060),
     .skyBottom = Hex(0xFFC09A),
     .skyExponent = 1.2f,
     .fogColor = Hex(0xF08A60),
     .fogDensity = 0.0045f,
     .ambient = Hex(0xA07A70),
     .sunColor = Hex(0xFFC8A8),
     .sunIntensity = 1.0f,
     .roadTint = Hex(0xFFF0EC),
     .kerbA = Hex(0xD32F2F),
     .kerbB = Hex(0x212121),
     .ground = Hex(0xB0603E),
     .hills = Hex(0x7E3A2A),
     .leaves = Hex(0xC0392B),
     .leavesAlt = Hex(0x7F2A1E),
     .bark = Hex(0x3E2723),
     .barrier = Hex(0xE8DCD8),
     .rail = Hex(0xD32F2F),
     .accent = Hex(0xB71C1C),
     .stand = Hex(0xC9B8B3),
     .seatsA = Hex(0xD32F2F),
     .seatsB = Hex(0x212121),
     .roof = Hex(0xB71C1C),
     .pole = Hex(0xB8A9A4),
     .lamp = Hex(0xFFD0A0)},
}};
// clang-format on

// Two per stage, at the indices the stages name: a fresh surface with long dashes and a
// worn one with short dashes and tinted paint. Four lanes: three dashed dividers.
constexpr engine::AsphaltStyle Road(unsigned base, unsigned paint, float dashFraction, uint32_t seed) {
    // Grain, lane count and edge lines are the same for all the stages; only colours, dash length
    // and seed vary. Designated initialisers must follow the order in which AsphaltStyle declares
    // its fields, so keep that order when adding one.
    return {.base = Hex(base),
            .paint = Hex(paint),
            .grain = 0.07f,
            .lanes = 4,
            .edgeLines = true,
            .dashFraction = dashFraction,
            .seed = seed};
}

// The pairs are not in theme order: the TanRengi pair comes first although its theme index is 2,
// so twice the theme index is not a valid way in. Always go through firstRoadTexture, which is 2
// for Yesil, 4 for Mavi and 0 for TanRengi. The plain surface must stay at the even index and the
// worn one right after it, because RoadTextureIndex adds at most 1. Every entry has its own seed.
constexpr std::array<engine::AsphaltStyle, 16> kRoadTextures{{
    Road(0x5E5A55, 0xFFFFFF, 0.5f, 11), Road(0x66605A, 0xFFF1CF, 0.35f, 12),  // TanRengi
    Road(0x54575D, 0xFFFFFF, 0.5f, 7), Road(0x4C4F55, 0xF7F3E2, 0.35f, 8),    // Yesil
    Road(0x50555F, 0xFFFFFF, 0.5f, 21), Road(0x484D58, 0xE8F2FF, 0.35f, 22),  // Mavi
    Road(0x58544C, 0xFFF3C4, 0.5f, 31), Road(0x5F5A50, 0xFFFFFF, 0.35f, 32),  // Sarimtrak
    Road(0x545060, 0xFFFFFF, 0.5f, 41), Road(0x4B4757, 0xFBE9FF, 0.35f, 42),  // Mor
    Road(0x52525E, 0xFFFFFF, 0.5f, 51), Road(0x4A4A56, 0xF0FFE8, 0.35f, 52),  // YesilMor
    Road(0x57545A, 0xFFFFFF, 0.5f, 61), Road(0x4F4C52, 0xFFE9F1, 0.35f, 62),  // YesilPembe
    Road(0x4A4444, 0xFFFFFF, 0.5f, 71), Road(0x423C3C, 0xFFE0D0, 0.35f, 72),  // KanKirmizi
}};

}  // namespace

// The span points straight at the static table, so it can be kept without owning anything. Its
// length is also what Count reports, so a new row widens the range Get accepts and the cycle
// ThemeIndex uses by default.
std::span<const SceneryTheme> SceneryThemes::All() { return kThemes; }

// Returns a reference into the table, valid for as long as the program runs, so holding on to it
// costs no copy.
const SceneryTheme& SceneryThemes::Get(int themeIndex) {
    // The index must already be in range, 0 to 7 with the present eight rows. The check vanishes
    // when NDEBUG is defined, so it is a debugging aid and not a fallback. ThemeIndex with its
    // default theme count yields only indices that pass.
    assert(themeIndex >= 0 && themeIndex < Count() && "theme index out of range");
    return kThemes[static_cast<size_t>(themeIndex)];
}

// Positions in this span are the numbers that RoadTextureIndex returns, so anything built from it,
// one item per style, has to keep the same order.
std::span<const engine::AsphaltStyle> SceneryThemes::RoadTextures() { return kRoadTextures; }

// Levels count from 1. With a boss every 5 levels and 8 themes, level 5 gives stretch 0 and theme
// 0, level 6 gives stretch 1 and theme 1, and level 41 gives stretch 8, which wraps back to theme
// 0.
int SceneryThemes::ThemeIndex(int level, int bossLevelDensity, int themeCount) {
    // Catches the zero divisors before the division and the remainder below; negative values also
    // end up at theme 0.
    if (bossLevelDensity <= 0 || themeCount <= 0) return 0;
    // Taking 1 off first keeps the boss level in the stretch it closes: 5 / 5 would already be 1,
    // while (5 - 1) / 5 is 0.
    const int stretch = (level - 1) / bossLevelDensity;
    // In C++ the remainder of a negative number is negative or zero, so the count is added and the
    // remainder taken again to land in 0 to themeCount - 1. Level -4 with a spacing of 5 gives
    // stretch -1, then -1 + 8 = 7.
    return ((stretch % themeCount) + themeCount) % themeCount;
}

// The theme index has the same precondition as in Get, which does the lookup.
int SceneryThemes::RoadTextureIndex(int themeIndex, int pick) {
    // Any positive pick means the second surface and zero or less the first, so the result never
    // leaves the theme's own pair. Theme 0 with pick 1 gives 2 + 1 = 3.
    return Get(themeIndex).firstRoadTexture + (pick > 0 ? 1 : 0);
}

}  // namespace game
