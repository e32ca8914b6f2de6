#include "game/publisher/TuningCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

const TuningKey& Row(std::string_view key) {
    const TuningKey* row = TuningKeys::Find(key);
    EXPECT_NE(row, nullptr) << key;
    static const TuningKey kNone{};
    return row ? *row : kNone;
}

TEST(TuningCheck, ValuesOutsideTheRegisterAreRefusedByClass) {
    struct Case {
        const char* key;
        std::string text;
        bool sound;
    };
    const Case cases[] = {
        // too big
        {"bossLevelDensity", "2147483647", false},
        {"bossLevelDensity", "1000001", false},  // past the highest level
        {"coefficientOfSpeed", "0.49", false},   // no engine level could leave the line
        {"coefficientOfSpeed", "1e30", false},
        {"time_scale", "100", false},
        // negative or zero where the race would never end
        {"coefficientOfSpeed", "-1", false},
        {"coefficientOfSpeed", "0", false},
        {"time_scale", "0", false},
        {"cameraOffset", "-1", false},
        {"explodedPanelTimerSecond", "-4", false},
        // wrong kind
        {"bossLevelDensity", "five", false},
        {"bossLevelDensity", "5.5", false},
        {"bossLevelDensity", "99999999999", false},  // not even a 32-bit number
        {"engineBombActive", "1", false},
        {"nitroTimer", "soon", false},
        // lists: a number out of range, either half of a pair, or far too many entries
        {"enemyCountInLevel", "3|3|2147483647", false},
        {"enemyCountInLevel", "3|-1", false},
        {"coefficientOfEnemyPower", "100|0", false},
        {"levelArranger", "1:1|2:0", false},
        {"levelArranger", "0:5", false},
        {"discardLevel", std::string(20000, '|'), false},
        // a typed code: longer than the name field takes, or not one line
        {"hiddenCodeSetCoins", std::string(21, 'x'), false},
        {"hiddenCodeSetCoins", "mi\nvka", false},
        // the edges of each range and what the readers already tolerate
        {"bossLevelDensity", "0", true},
        {"bossLevelDensity", "40", true},     // a long cycle: the level strip shows part of it
        {"coefficientOfSpeed", "0.5", true},  // a new engine stalls on the line, a full one drives
        {"nitroMultiplier", "30", true},      // the car's own starting value
        {"coefficientOfSpeed", "10", true},
        {"cameraOffset", "4", true},
        {"engineBombActive", "TRUE", true},
        {"enemyCountInLevel", "0|2|x|5", true},  // a piece that is no number counts as absent
        {"levelArranger", "1:1|junk|100:5", true},
        {"discardLevel", "", true},
        {"hiddenCodeSetCoins", "", true},
        {"hiddenCodeSetCoins", "zz9 top", true},
        {"hiddenCodeAddCoins", "\xC5\x9Fifre" + std::string(15, 'x'), true},  // 20 characters, 21 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text.substr(0, 40) + "'");
        EXPECT_EQ(!TuningCheck::Problem(Row(c.key), c.text).has_value(), c.sound);
    }
}

TEST(TuningCheck, TheWarningNamesKeyValueRangeAndDefault) {
    const TuningKey& density = Row("bossLevelDensity");
    const std::string line =
        TuningCheck::Warning(density, "2147483647", TuningCheck::Problem(density, "2147483647").value());
    EXPECT_EQ(line,
              "tuning \"bossLevelDensity\": '2147483647' is not a whole number from 0 to 1000000; using the default 5");

    const TuningKey& speed = Row("coefficientOfSpeed");
    EXPECT_EQ(TuningCheck::Warning(speed, "-1", TuningCheck::Problem(speed, "-1").value()),
              "tuning \"coefficientOfSpeed\": '-1' is not a number from 0.5 to 10; using the default 1");

    // Two readers with one default.
    const TuningKey& overheat = Row("engineBombActive");
    EXPECT_EQ(TuningCheck::Warning(overheat, "yes", "is not true or false"),
              "tuning \"engineBombActive\": 'yes' is not true or false; using the default false");

    // A value of any length stays a short line.
    std::string longList;
    for (int i = 0; i < 2000; ++i) longList += "3|";
    longList += "99";
    const TuningKey& counts = Row("enemyCountInLevel");
    EXPECT_LT(TuningCheck::Warning(counts, longList, TuningCheck::Problem(counts, longList).value()).size(), 140u);
}

// A bad piece of a list costs that piece alone: it is left empty, which its reader takes as
// absent for that one level, and every other piece keeps its place.
TEST(TuningCheck, AListLosesOnlyItsBadPieces) {
    struct Case {
        const char* key;
        std::string text;
        std::string mended;
        int blanked;
        int cut;
    };
    const Case cases[] = {
        {"levelArranger", "7:20|8:2000000", "7:20|", 1, 0},
        {"levelArranger", "1:1|2:0|3:3", "1:1||3:3", 1, 0},  // either half of a pair
        {"levelArranger", "0:5", "", 1, 0},
        {"enemyCountInLevel", "2|2|11", "2|2|", 1, 0},
        {"enemyCountInLevel", "11|2|-1|x", "|2||x", 2, 0},  // junk stays for the reader
        {"coefficientOfEnemyPower", "100|0", "100|", 1, 0},
        {"discardLevel", "3|12", "3|12", 0, 0},
        // Past the maximum the pieces are dropped; the first ones stay.
        {"discardLevel", "3|" + std::string(20000, '|'), "3|" + std::string(9998, '|'), 0, 1},
        // Not a list: returned as it stands.
        {"bossLevelDensity", "2147483647", "2147483647", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text.substr(0, 40) + "'");
        const MendedList mended = TuningCheck::Mended(Row(c.key), c.text);
        EXPECT_EQ(mended.text, c.mended);
        EXPECT_EQ(mended.blanked, c.blanked);
        EXPECT_EQ(mended.cut, c.cut);
    }

    const TuningKey& arranger = Row("levelArranger");
    EXPECT_EQ(TuningCheck::ListWarning(arranger, "7:20|8:2000000", TuningCheck::Mended(arranger, "7:20|8:2000000")),
              "tuning \"levelArranger\": '7:20|8:2000000' has 1 piece outside 1 to 1000000, read as absent; "
              "the other pieces apply");
}

}  // namespace
}  // namespace game
