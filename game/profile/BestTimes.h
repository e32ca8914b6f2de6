#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's best race time of each level, as the profile's "bestTimes" text keeps it:
// "level:centiseconds" pairs, lowest level first, joined by commas. Only the kMaxLevels highest
// levels are kept, which bounds the text; the levels behind the player are the ones dropped.
// A pair that does not read, or lies outside the ranges, is left out rather than trusted.
class BestTimes {
public:
    static constexpr int kMaxLevels = 200;
    // A race is given up after 120 s; a time beyond that was never raced.
    static constexpr int kMaxCentiseconds = 12'000;

    [[nodiscard]] static BestTimes Parse(std::string_view text);
    [[nodiscard]] std::string Text() const;

    // Seconds, to the hundredth; empty when the level has no time yet.
    [[nodiscard]] std::optional<double> Of(int level) const;
    // Keeps `seconds` when it beats the level's time (or the level had none); true then.
    // A time outside the ranges is not kept.
    bool Offer(int level, double seconds);

private:
    std::map<int, int> centiseconds_;
};

}  // namespace game
