/*
 * Pure rules that turn a level number and tuning texts into opponent power, opponent count, map
 * and boss levels. The texts are split into pieces, each piece is parsed on its own, and a missing
 * or unreadable one falls back to a default or is skipped, so a bad entry does not stop a race.
 * Nothing is stored between calls. The map lists have to be built before a map can be chosen from
 * them.
 */
#include "game/track/LevelRules.h"

#include <algorithm>
#include <optional>

#include "game/publisher/TuningValue.h"

namespace game {
namespace {

// Piece level−1 of a list, if the list reaches that far.
std::optional<std::string_view> PieceOfLevel(const std::vector<std::string_view>& pieces, int level) {
    // Levels count from 1 and pieces from 0.
    if (level < 1 || level > static_cast<int>(pieces.size())) return std::nullopt;
    return pieces[static_cast<size_t>(level - 1)];
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Keeps empty pieces: "a||b" gives three, and an empty text gives one empty piece. The pieces are
// views into the text, so the text must outlive them.
std::vector<std::string_view> LevelRules::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A repeat of 0 turns the cycling off, so levels past the list get power 1.
float LevelRules::EnemyPower(std::string_view text, int level) { return EnemyPower(text, level, 0); }

// With 10 entries and a repeat of 4, level 11 reads entry 7, level 14 entry 10 and level 15 entry
// 7 again. A repeat longer than the list is cut to its length. The entries are percentages: 150
// becomes 1.5.
float LevelRules::EnemyPower(std::string_view text, int level, int repeatLast) {
    const std::vector<std::string_view> pieces = Split(text, '|');
    const int listed = static_cast<int>(pieces.size());
    const int period = std::min(repeatLast, listed);
    // Levels past the list go round its last `period` entries; a multiple of the boss spacing
    // keeps the bosses where the list put them.
    if (level > listed && period > 0) level = listed - period + 1 + (level - listed - 1) % period;
    const auto piece = PieceOfLevel(pieces, level);
    if (!piece) return 1.0f;
    const auto percent = TuningValue::ParseInt(*piece);
    return percent ? static_cast<float>(*percent) / 100.0f : 1.0f;
}

float LevelRules::EasedEnemyPower(float power, int lossesOnLevel, float percentPerLoss) {
    constexpr float kLeastPower = 0.01f;
    const float eased = power * (1.0f - percentPerLoss / 100.0f * static_cast<float>(std::max(lossesOnLevel, 0)));
    // The floor keeps many losses from bringing the power to zero or below; the outer minimum
    // stops the floor from raising a power that was already lower.
    return std::min(power, std::max(eased, kLeastPower));
}

int LevelRules::EnemyCount(std::string_view text, int level) {
    // The first race teaches the gearbox alone.
    if (level == 1) return 0;
    // The split list is temporary, but the piece stays valid because it views the text itself.
    const auto piece = PieceOfLevel(Split(text, '|'), level);
    // A text of just "3" covers level 1 alone, so level 2 already gets the default.
    if (!piece) return kDefaultOpponents;
    return TuningValue::ParseInt(*piece).value_or(kDefaultOpponents);
}

std::vector<LevelMapPair> LevelRules::ParseArranger(std::string_view text) {
    std::vector<LevelMapPair> pairs;
    if (text.empty()) return pairs;
    for (std::string_view piece : Split(text, '|')) {
        const auto parts = Split(piece, ':');
        // Entries without exactly one colon are dropped, and the rest still count.
        if (parts.size() != 2) continue;
        const auto level = TuningValue::ParseInt(parts[0]);
        const auto map = TuningValue::ParseInt(parts[1]);
        if (level && map) pairs.push_back({*level, *map});
    }
    return pairs;
}

MapLists LevelRules::BuildMapLists(std::string_view discardText, int mapCount) {
    std::vector<int> discarded;
    if (!discardText.empty()) {
        for (std::string_view piece : Split(discardText, '|')) {
            if (const auto map = TuningValue::ParseInt(piece)) discarded.push_back(*map);
        }
    }
    MapLists lists;
    lists.mapCount = mapCount;
    for (int m = 1; m <= mapCount; ++m) {
        if (Contains(discarded, m)) continue;
        lists.available.push_back(m);
        // Maps below the threshold appear only in the available list, so they are left out of the
        // later cycling.
        if (m >= kFirstRepeatedMap) lists.repeated.push_back(m);
    }
    return lists;
}

// An arranged pair wins if its map is not discarded, and the first of several pairs for one level
// decides. Otherwise the available maps are played once in order, then the repeated ones in a
// loop: with 42 available and 33 repeated, level 43 takes the first repeated map and level 76
// takes it again.
int LevelRules::ChooseMap(int level, std::span<const LevelMapPair> pairs, const MapLists& lists) {
    const auto pair =
        std::find_if(pairs.begin(), pairs.end(), [level](const LevelMapPair& p) { return p.level == level; });
    if (pair != pairs.end() && Contains(lists.available, pair->map)) return pair->map;

    const int availableCount = static_cast<int>(lists.available.size());
    const int repeatedCount = static_cast<int>(lists.repeated.size());
    if (level >= 1 && level <= availableCount) return lists.available[static_cast<size_t>(level - 1)];
    if (level > availableCount && repeatedCount > 0) {
        return lists.repeated[static_cast<size_t>((level - availableCount - 1) % repeatedCount)];
    }
    // Nothing left to cycle through (or a level number below 1): still race somewhere.
    if (!lists.available.empty()) return lists.available.front();
    // With every map discarded, map 1 is used anyway; 0 tells the caller that no map exists.
    return lists.mapCount > 0 ? 1 : 0;
}

// The zero check also prevents a division by zero, so a spacing of 0 means no boss levels.
bool LevelRules::IsBossLevel(int level, int density) { return density != 0 && level % density == 0; }

int LevelRules::RaceOpponentCount(int levelEnemyCount, int level, int density) {
    // Checked first, so a boss races alone against the player whatever the tuned count says.
    if (IsBossLevel(level, density)) return 1;
    return std::clamp(levelEnemyCount, 0, kMaxOpponents);
}

}  // namespace game
