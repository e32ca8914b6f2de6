/*
 * Checks the rules that turn a level number and a few designer strings into a race: opponent
 * power, opponent count, boss levels and the map to play. The tables hold one case per row, and
 * their loops hand the row to a LevelRules function and compare the result with a value worked out
 * by hand. Map choice is the chained part: a discard string goes through BuildMapLists, an
 * arranger string through ParseArranger, and ChooseMap combines both results with the level.
 * Malformed strings are ordinary input here, so many rows fix the fallback for a missing, empty,
 * oversized or non-numeric piece.
 */
#include "game/track/LevelRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/track/LevelManager.h"

namespace game {
namespace {

// The text is a list of percents split by '|', and the level picks a piece counting from 1. The
// expected value is a factor, so 120 percent is written as 1.2.
struct PowerCase {
    const char* text;
    int level;
    float expected;
};

// Level n reads piece n and divides it by 100: level 2 of "100|120|150" reads 120 and gives 1.2. A
// piece that cannot be read gives 1, while a plain 0 is a valid percent and gives 0, so a parser
// must not use 0 to signal failure.
TEST(LevelRules, EnemyPowerIsThePercentOfTheLevelsPiece) {
    const PowerCase cases[] = {
        {"100", 1, 1.0f},
        {"100", 2, 1.0f},  // the default string covers level 1 only; the rest fall back to 1
        {"100|120|150", 1, 1.0f},
        {"100|120|150", 2, 1.2f},
        {"100|120|150", 3, 1.5f},
        {"100|120|150", 4, 1.0f},
        {"100|120|150", 60, 1.0f},
        {"250", 1, 2.5f},
        {"0", 1, 0.0f},
        {"100| 120", 2, 1.2f},  // blanks around a piece are fine
        {"80|x|150", 1, 0.8f},
        {"80|x|150", 2, 1.0f},  // junk counts as missing
        {"80|x|150", 3, 1.5f},
        {"100||130", 2, 1.0f},   // empty piece
        {"100|120.5", 2, 1.0f},  // percent is a whole number
        {"100|99999999999", 2, 1.0f},
        {"", 1, 1.0f},
        {"100|120", 0, 1.0f},  // a profile level below 1 reads no piece
    };
    for (const PowerCase& c : cases) {
        // The quotes around the text keep an empty string visible in the failure message.
        SCOPED_TRACE(std::string("'") + c.text + "' level " + std::to_string(c.level));
        EXPECT_FLOAT_EQ(LevelRules::EnemyPower(c.text, c.level), c.expected);
    }
}

// Past the list, the last entries come round again, so a long career never meets full-power
// opponents after a table fitted to weaker ones; 0 keeps the full power.
TEST(LevelRules, LevelsPastThePowerListRepeatItsLastEntries) {
    // Here repeat is how many of the last entries come round. With n entries and r the smaller of
    // repeat and n, a level past the list reads index n - r + (level - n - 1) mod r, counted from
    // 0. For five entries, level 8 and repeat 2 that is 3 + 2 mod 2 = 3, the entry 40, hence 0.4.
    struct Case {
        const char* text;
        int level;
        int repeat;
        float expected;
    };
    const Case cases[] = {
        {"10|20|30|40|50", 5, 2, 0.5f},  // inside the list nothing changes
        {"10|20|30|40|50", 6, 2, 0.4f},  {"10|20|30|40|50", 7, 2, 0.5f},
        {"10|20|30|40|50", 8, 2, 0.4f},  {"10|20|30|40|50", 1000001, 2, 0.5f},
        {"10|20|30|40|50", 6, 5, 0.1f},  {"10|20|30|40|50", 11, 5, 0.1f},
        {"10|20|30|40|50", 12, 5, 0.2f}, {"10|20|30", 4, 10, 0.1f},  // a list shorter than the period repeats whole
        {"10|20|30", 4, 0, 1.0f},        {"10|20|30", 400, 0, 1.0f},
        {"10|x|30", 5, 3, 1.0f},  // a junk piece stays junk when it comes round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' level " + std::to_string(c.level) + " repeat " +
                     std::to_string(c.repeat));
        // The two-argument call in the test above expects full power past the list, which matches
        // a repeat of 0 here.
        EXPECT_FLOAT_EQ(LevelRules::EnemyPower(c.text, c.level, c.repeat), c.expected);
    }
}

// The cut grows linearly with the losses and does not compound: three losses at 10 percent leave
// 0.8 * (1 - 0.3) = 0.56, not 0.8 * 0.9 * 0.9 * 0.9. Twelve losses would go below zero, so the
// result stops at 0.01. A power already under that floor, such as 0.005, is returned as it is and
// not raised, and a negative loss count changes nothing.
TEST(LevelRules, EachLossInARowEasesThePowerDownToOnePercent) {
    struct Case {
        float power;
        int losses;
        float percentPerLoss;
        float expected;
    };
    const Case cases[] = {
        {0.8f, 0, 10.0f, 0.8f}, {0.8f, 1, 10.0f, 0.72f}, {0.8f, 3, 10.0f, 0.56f},    {0.8f, 12, 10.0f, 0.01f},
        {0.8f, 5, 0.0f, 0.8f},  {1.5f, 2, 25.0f, 0.75f}, {0.005f, 1, 10.0f, 0.005f}, {0.8f, -1, 10.0f, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelRules::EasedEnemyPower(c.power, c.losses, c.percentPerLoss), c.expected, 1e-6f)
            << c.power << " after " << c.losses << " losses at " << c.percentPerLoss << " %";
    }
}

// Pieces are picked by level as in PowerCase, but the expected value is a plain number of
// opponents, not a percent.
struct CountCase {
    const char* text;
    int level;
    int expected;
};

// Level 1 gives 0 whatever the string says. From level 2 on, piece n is used if it is a whole
// number that fits, and 3 otherwise. The first piece is therefore never used, yet it must stay in
// the string, because it keeps the later pieces lined up with their levels.
TEST(LevelRules, EnemyCountIsTheLevelsPieceAfterTheLonelyFirstRace) {
    const CountCase cases[] = {
        {"3", 1, 0},       {"3", 2, 3},       {"3", 99, 3},
        {"0|2|x|5", 1, 0}, {"0|2|x|5", 2, 2}, {"0|2|x|5", 3, 3},  // x is not a whole number
        {"0|2|x|5", 4, 5},                                        // above the lanes: the race applies its limit later
        {"0|2|x|5", 5, 3},                                        // past the list
        {"0|2|x|5", 6, 3}, {"7|7", 1, 0},                         // level 1 ignores the string
        {"7|7", 2, 7},     {"1|1|1", 3, 1},   {"1|1|1", 4, 3},
        {"", 1, 0},        {"", 2, 3},        {"2|99999999999", 2, 3},
        {"2| 1 ", 2, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' level " + std::to_string(c.level));
        EXPECT_EQ(LevelRules::EnemyCount(c.text, c.level), c.expected);
    }
}

// Density is the distance between boss levels: 5 puts a boss on levels 5, 10, 15 and so on.
struct BossCase {
    int level;
    int density;
    bool boss;
};

// A spacing of 0 means no bosses, even for level 0. It has to be ruled out before a remainder is
// taken, since an integer remainder by zero is undefined in C++.
TEST(LevelRules, BossLevelsAreMultiplesOfTheSpacing) {
    const BossCase cases[] = {
        {5, 5, true},  {10, 5, true}, {15, 5, true}, {100, 5, true}, {1, 5, false}, {4, 5, false},
        {6, 5, false}, {3, 3, true},  {12, 4, true}, {1, 1, true},   {7, 0, false}, {0, 0, false},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " spacing " + std::to_string(c.density));
        EXPECT_EQ(LevelRules::IsBossLevel(c.level, c.density), c.boss);
    }
}

// The boss rule comes before the limits: level 10 with spacing 5 gives 1 although the count is 0.
// On other levels the count is held between 0 and 3, so 7 becomes 3 and -1 becomes 0.
TEST(LevelRules, RaceOpponentCountIsOneBossOrAtMostOnePerLane) {
    struct Case {
        int levelEnemyCount, level, density, expected;
    };
    const Case cases[] = {
        {3, 4, 5, 3},  {7, 4, 5, 3}, {2, 4, 5, 2}, {0, 1, 5, 0}, {3, 5, 5, 1},  // boss level: the boss alone
        {0, 10, 5, 1},                                                          // even when the count string says none
        {5, 5, 0, 3},                                                           // spacing 0: no bosses, lane limit only
        {-1, 2, 5, 0},                                                          // a negative count races nobody
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.levelEnemyCount) + " level " + std::to_string(c.level));
        EXPECT_EQ(LevelRules::RaceOpponentCount(c.levelEnemyCount, c.level, c.density), c.expected);
    }
}

// A pair is level:map. Only its form is judged at this stage; whether the map exists or is
// discarded is left to ChooseMap, which is why "7:43" can still appear as a pair in the map choice
// test.
TEST(LevelRules, ArrangerKeepsWellFormedPairsInOrder) {
    struct Case {
        const char* text;
        std::vector<LevelMapPair> pairs;
    };
    const Case cases[] = {
        {"", {}},
        {"1:1|2:2", {{1, 1}, {2, 2}}},
        {"3:7|3:9", {{3, 7}, {3, 9}}},  // both kept; the first one is the one that counts
        {" 7 : 42 ", {{7, 42}}},
        // no colon, too many parts, junk numbers and empty parts are dropped, the rest kept
        {"1:2|junk|3|4:5:6|x:1|2:y|:|5:6|", {{1, 2}, {5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(LevelRules::ParseArranger(c.text), c.pairs);
    }
    const auto defaults = LevelRules::ParseArranger(LevelManager::kLevelArrangerDefault);
    // This must stop the test on failure, because the loop below indexes the first 42 entries and
    // back() needs a non-empty list.
    ASSERT_EQ(defaults.size(), 43u);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(defaults[static_cast<size_t>(i)], (LevelMapPair{i + 1, i + 1}));
    EXPECT_EQ(defaults.back(), (LevelMapPair{100, 5}));
}

// Both ends are included, so Range(10, 42) has 33 entries; a first above last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int m = first; m <= last; ++m) out.push_back(m);
    return out;
}

// Takes the list by value and returns the changed copy. A number that is not in the list is simply
// ignored.
std::vector<int> Without(std::vector<int> list, std::initializer_list<int> removed) {
    for (int r : removed) std::erase(list, r);
    return list;
}

TEST(LevelRules, MapListsDropDiscardedMapsAndRepeatOnlyPastTheOpeningNine) {
    struct Case {
        const char* discard;
        int mapCount;
        std::vector<int> available;
        std::vector<int> repeated;
    };
    const Case cases[] = {
        {"", 42, Range(1, 42), Range(10, 42)},
        {"3|12", 42, Without(Range(1, 42), {3, 12}), Without(Range(10, 42), {12})},
        {"x|3||", 42, Without(Range(1, 42), {3}), Range(10, 42)},  // junk discards nothing
        {"50|-1|0", 42, Range(1, 42), Range(10, 42)},              // maps that do not exist
        {"1|2|3|4|5|6|7|8|9", 42, Range(10, 42), Range(10, 42)},
        {"", 9, Range(1, 9), {}},
        {"", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.discard + "' of " + std::to_string(c.mapCount));
        const MapLists lists = LevelRules::BuildMapLists(c.discard, c.mapCount);
        EXPECT_EQ(lists.available, c.available);
        EXPECT_EQ(lists.repeated, c.repeated);
        // This is the total before discards: with "3|12" it stays 42 while 40 maps are available.
        // ChooseMap needs it to tell "everything discarded", which gives map 1, from "no maps at
        // all", which gives 0, since the other two lists are empty in both.
        EXPECT_EQ(lists.mapCount, c.mapCount);
    }
}

// Joins the numbers with '|' and no separator at either end, so DiscardRange(1, 3) is "1|2|3" and
// two ranges can be joined by adding one '|' between them.
std::string DiscardRange(int first, int last) {
    std::string text;
    for (int m = first; m <= last; ++m) text += (text.empty() ? "" : "|") + std::to_string(m);
    return text;
}

// Which map a level plays. A = available maps, R = repeat list (available maps from 10 on).
// Without discards and 42 maps: |A| = 42, R = 10..42, |R| = 33.
TEST(LevelRules, MapChoiceFollowsArrangerThenAvailableThenRepeatCycle) {
    const std::string kDefault(LevelManager::kLevelArrangerDefault);
    struct Case {
        std::string discard;
        std::string arranger;
        int mapCount;
        int level;
        int map;
        const char* why;
    };
    // The rows follow the order of the decision. The level's pair wins if its map is available;
    // otherwise a level up to |A| plays A[level - 1], and a higher one plays R[(level - |A| - 1)
    // mod |R|]. An empty R falls back to the first available map, and an empty A to map 1.
    // Discards shorten A, so the cycle then starts at an earlier level.
    const Case cases[] = {
        {"", kDefault, 42, 1, 1, "pair 1:1"},
        {"", kDefault, 42, 42, 42, "pair 42:42"},
        {"", kDefault, 42, 43, 10, "no pair; 43 > |A| = 42, R[(43-42-1) mod 33] = R[0]"},
        {"", kDefault, 42, 44, 11, "R[1]"},
        {"", kDefault, 42, 75, 42, "R[(75-43) mod 33] = R[32], the last of the cycle"},
        {"", kDefault, 42, 76, 10, "R[33 mod 33] = R[0]: the cycle starts again"},
        {"", kDefault, 42, 100, 5, "pair 100:5 wins over the cycle's R[57 mod 33] = 34"},
        {"", kDefault, 42, 101, 35, "R[(101-43) mod 33] = R[25]"},
        {"3|12", kDefault, 42, 2, 2, "pair 2:2"},
        {"3|12", kDefault, 42, 3, 4, "pair 3:3 names a discarded map: A[2] of 1,2,4,.. is 4"},
        {"3|12", kDefault, 42, 12, 14, "pair 12:12 discarded: A[11] of 1,2,4..11,13,14 is 14"},
        {"3|12", kDefault, 42, 13, 13, "pair 13:13 is available"},
        {"3|12", kDefault, 42, 43, 13, "|A| = 40; R = 10,11,13,..: R[(43-40-1) mod 32] = R[2]"},
        {"5", kDefault, 42, 100, 35, "pair 100:5 discarded; |A| = 41: R[(100-41-1) mod 33] = R[25]"},
        {"", "7:42", 42, 7, 42, "a pair may name the highest map"},
        {"", "7:43", 42, 7, 7, "map 43 does not exist: A[6]"},
        {"", "", 42, 5, 5, "no pairs at all: A[4]"},
        {"", "", 12, 13, 10, "R = 10,11,12: R[0]"},
        {"", "", 12, 15, 12, "R[2]"},
        {"", "", 12, 16, 10, "R[3 mod 3]"},
        {"", "", 9, 10, 1, "nine maps leave no repeat list: fall back to the first map"},
        {DiscardRange(10, 42), kDefault, 42, 12, 1, "every repeatable map discarded: first available"},
        {DiscardRange(1, 3) + "|" + DiscardRange(10, 42), "", 42, 12, 4, "first available is 4"},
        {DiscardRange(1, 42), kDefault, 42, 3, 1, "everything discarded still races map 1"},
        {"", kDefault, 42, 0, 1, "a level below 1 races the first available map"},
        {"", "", 0, 1, 0, "no maps at all: nothing to build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " discard '" + c.discard + "': " + c.why);
        const MapLists lists = LevelRules::BuildMapLists(c.discard, c.mapCount);
        const auto pairs = LevelRules::ParseArranger(c.arranger);
        EXPECT_EQ(LevelRules::ChooseMap(c.level, pairs, lists), c.map);
    }
}

// Only map 9 is discarded, so 20 and 30 are both available and the first result depends on pair
// order alone.
TEST(LevelRules, FirstPairOfALevelDecidesEvenWhenALaterOneIsAvailable) {
    const MapLists lists = LevelRules::BuildMapLists("9", 42);
    EXPECT_EQ(LevelRules::ChooseMap(3, LevelRules::ParseArranger("3:20|3:30"), lists), 20);
    // The first pair's map is discarded: the default rule applies, not the second pair.
    EXPECT_EQ(LevelRules::ChooseMap(3, LevelRules::ParseArranger("3:9|3:30"), lists), 3);
}

// Empty pieces must survive because a piece's position is its level. If "100||130" lost its middle
// piece, level 2 would read 130 instead of falling back.
TEST(LevelRules, SplitKeepsEveryPiece) {
    using Pieces = std::vector<std::string_view>;
    // Empty text is one empty piece, not zero pieces: n separators always give n + 1 pieces.
    EXPECT_EQ(LevelRules::Split("", '|'), (Pieces{""}));
    EXPECT_EQ(LevelRules::Split("a|b", '|'), (Pieces{"a", "b"}));
    EXPECT_EQ(LevelRules::Split("|a||", '|'), (Pieces{"", "a", "", ""}));
    // Only the given separator is cut, so with '\n' a carriage return stays on the piece and the
    // caller has to deal with it.
    EXPECT_EQ(LevelRules::Split("Ace\r\nBolt\n", '\n'), (Pieces{"Ace\r", "Bolt", ""}));
}

}  // namespace
}  // namespace game
