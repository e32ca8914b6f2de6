#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/track/LevelMapPair.h"
#include "game/track/MapLists.h"

namespace game {

// The level manager's rules as plain functions of the tuning strings and the level number,
// so each can be checked without a scene. Lists are "|"-separated whole numbers; a piece that
// is not one counts as absent, never as an error, since the strings come from a server.
class LevelRules {
public:
    // Maps 1..9 open the game once; only higher ones come back in the repeat cycle.
    static constexpr int kFirstRepeatedMap = 10;
    // Lanes beside the player's.
    static constexpr int kMaxOpponents = 3;
    // Opponents of a level the count string does not cover, or covers with junk.
    static constexpr int kDefaultOpponents = 3;

    // Pieces between separators; an empty text is one empty piece, as is each empty gap.
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator);

    // Opponent power of `level` in percent → factor: piece level−1 of `text` / 100, or 1 when
    // the list is too short or the piece is not a whole number.
    [[nodiscard]] static float EnemyPower(std::string_view text, int level);
    // The same, with the levels past the list taking its last `repeatLast` entries over and
    // over (0: they race at full power).
    [[nodiscard]] static float EnemyPower(std::string_view text, int level, int repeatLast);
    // A power eased by `percentPerLoss` of itself for each loss in a row on the level, not
    // below 1 % (a power already under it stays as it is).
    [[nodiscard]] static float EasedEnemyPower(float power, int lossesOnLevel, float percentPerLoss);
    // Opponents of `level` before the boss and lane limits: 0 on level 1 whatever the text says,
    // else piece level−1, or 3 when missing or not a whole number.
    [[nodiscard]] static int EnemyCount(std::string_view text, int level);

    // "level:map|level:map…" in order; pieces that are not exactly two whole numbers are dropped.
    [[nodiscard]] static std::vector<LevelMapPair> ParseArranger(std::string_view text);
    // Maps 1..mapCount without the discarded ones ("3|12"); junk pieces discard nothing.
    [[nodiscard]] static MapLists BuildMapLists(std::string_view discardText, int mapCount);
    // The map `level` plays: the first pair of that level if its map is available; else the
    // level-th available map; past those, the repeat list cycled from its start. When that
    // leaves nothing (no repeat list), the first available map, then map 1; 0 only without maps.
    [[nodiscard]] static int ChooseMap(int level, std::span<const LevelMapPair> pairs, const MapLists& lists);

    // Every level that is a multiple of `density` races a boss; density 0 never does.
    [[nodiscard]] static bool IsBossLevel(int level, int density);
    // Opponents actually raced: the boss alone on a boss level, else at most one per lane.
    [[nodiscard]] static int RaceOpponentCount(int levelEnemyCount, int level, int density);
};

}  // namespace game
