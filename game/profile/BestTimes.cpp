/*
 * Converts between the profile's text of best times and an ordered map from level to whole
 * centiseconds. Parse skips pairs it cannot use, Offer turns down times that are out of range or
 * no faster, and both trim the map from its lowest level, which bounds what Text writes. Whole
 * numbers keep comparisons exact and let a time survive writing and reading unchanged.
 */
#include "game/profile/BestTimes.h"

#include <charconv>
#include <cmath>

#include "game/profile/ProfileLimits.h"

namespace game {
namespace {

// Succeeds only when the entire text is one int: "12x", " 12", an empty text and an overflowing
// number all give nothing. A minus sign does read, and InRange then rejects the value.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool InRange(int level, int centiseconds) {
    return level >= 1 && level <= ProfileLimits::kMaxLevel && centiseconds >= 1 &&
           centiseconds <= BestTimes::kMaxCentiseconds;
}

}  // namespace

BestTimes BestTimes::Parse(std::string_view text) {
    BestTimes times;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t colon = pair.find(':');
        if (colon == std::string_view::npos) continue;
        const std::optional<int> level = WholeNumber(pair.substr(0, colon));
        const std::optional<int> centis = WholeNumber(pair.substr(colon + 1));
        // Assignment means that a level listed twice keeps its later pair.
        if (level && centis && InRange(*level, *centis)) times.centiseconds_[*level] = *centis;
    }
    while (static_cast<int>(times.centiseconds_.size()) > kMaxLevels)
        times.centiseconds_.erase(times.centiseconds_.begin());
    return times;
}

std::string BestTimes::Text() const {
    std::string text;
    for (const auto& [level, centis] : centiseconds_) {
        if (!text.empty()) text += ',';
        text += std::to_string(level) + ':' + std::to_string(centis);
    }
    return text;
}

std::optional<double> BestTimes::Of(int level) const {
    const auto it = centiseconds_.find(level);
    if (it == centiseconds_.end()) return std::nullopt;
    return it->second / 100.0;
}

bool BestTimes::Offer(int level, double seconds) {
    // NaN and infinity must go before lround, which has no defined result for them.
    if (!std::isfinite(seconds)) return false;
    // 61.234 s becomes 6123, while 0.004 s rounds to 0 and fails the range check.
    const int centis = static_cast<int>(std::lround(seconds * 100.0));
    if (!InRange(level, centis)) return false;
    const auto it = centiseconds_.find(level);
    // An equal time is no improvement, compared after rounding to the hundredth.
    if (it != centiseconds_.end() && it->second <= centis) return false;
    centiseconds_[level] = centis;
    while (static_cast<int>(centiseconds_.size()) > kMaxLevels) centiseconds_.erase(centiseconds_.begin());
    // The level just raced is never the one dropped: it is the highest or was kept already.
    return centiseconds_.count(level) > 0;
}

}  // namespace game
