#include "game/publisher/RemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "game/session/GameSession.h"
#include "game/track/LevelRules.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

class RemoteConfigTest : public testing::Test {
protected:
    void SetUp() override { config.Clear(); }
    void TearDown() override { config.Clear(); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadFile opens it. Opening also truncates, which lets a loop reuse one file name, and
        // binary mode keeps line ends as written.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }
    // Loads a file and returns what it printed on stderr.
    std::string LoadCapturingStderr(const std::string& name) {
        // The capture must start before the load and be ended by GetCapturedStderr, because
        // googletest allows only one stderr capture at a time.
        testing::internal::CaptureStderr();
        config.LoadFile(folder.Path() / name);
        return testing::internal::GetCapturedStderr();
    }

    RemoteConfig config;
    ::test::TempFolder folder;
};

// Occurs in no row as a real value, so getting it back can only mean that the text was refused.
constexpr int kDef = -12345;

struct IntCase {
    const char* text;
    int expected;  // kDef: the default comes back
};

TEST_F(RemoteConfigTest, IntegersAreWhole32BitNumbersOnly) {
    // The limits come in neighbouring pairs: 2147483647 parses and 2147483648 does not. Decimal
    // and exponent forms are refused even when their value is whole, as with 1.0 and 1e3. Blanks
    // are accepted around a number but not inside it, as "1 2" and "- 1" show.
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12\t", 12},  // blanks around a value are not junk
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", kDef},  // one past the top
        {"-2147483649", kDef},
        {"99999999999", kDef},
        {"12abc", kDef},
        {"abc12", kDef},
        {"1 2", kDef},
        {"1.0", kDef},
        {"1e3", kDef},
        {"0x1F", kDef},
        {"+-1", kDef},
        {"-+1", kDef},
        {"- 1", kDef},
        {"", kDef},
        {"   ", kDef},
        {"\xEF\xBC\x91", kDef},  // a full-width digit one
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // The key must have no registered range. Otherwise Set could refuse a row first, and the
        // default would come back without the integer parser being tried.
        config.Set("key", c.text);
        EXPECT_EQ(config.GetInt("key", kDef), c.expected);
    }
}

struct FloatCase {
    const char* text;
    bool parses;
    // Compared only when parses is true; the 0 in refused rows is a filler.
    float expected;
};

TEST_F(RemoteConfigTest, DecimalsUseTheInvariantFormInSinglePrecision) {
    constexpr float kFallback = -99.5f;
    const FloatCase cases[] = {
        {"1.5", true, 1.5f},     {"0.1", true, 0.1f},  // rounded once, to single precision
        {"-0.25", true, -0.25f}, {"+2", true, 2.0f},     {"3", true, 3.0f},       {".5", true, 0.5f},
        {"5.", true, 5.0f},      {"1e3", true, 1000.0f}, {"2.5E-1", true, 0.25f}, {" 7.25 ", true, 7.25f},
        {"1,5", false, 0},  // a comma is neither a decimal nor a thousands mark
        {"1.000,5", false, 0},   {"1,000.5", false, 0},  {"1.5f", false, 0},      {"1.5.2", false, 0},
        {"abc", false, 0},       {"", false, 0},         {".", false, 0},         {"1e", false, 0},
        {"e5", false, 0},        {"0x10", false, 0},     {"inf", false, 0},       {"Infinity", false, 0},
        {"NaN", false, 0},       {"1e39", false, 0},  // beyond single precision
        {"-1e39", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        config.Set("key", c.text);
        EXPECT_EQ(config.GetFloat("key", kFallback), c.parses ? c.expected : kFallback);
    }
}

struct BoolCase {
    const char* text;
    int expected;  // 1 true, 0 false, -1 the default
};

TEST_F(RemoteConfigTest, BooleansAreTrueOrFalseInAnyCase) {
    const BoolCase cases[] = {
        {"true", 1}, {"TRUE", 1}, {"True", 1}, {"tRuE", 1}, {" true ", 1}, {"false", 0}, {"FALSE", 0}, {"False", 0},
        {"1", -1},   {"0", -1},   {"yes", -1}, {"t", -1},   {"truee", -1}, {"tru", -1},  {"", -1},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        config.Set("key", c.text);
        // Asked with both defaults, so a default can never pass for a parsed value.
        if (c.expected < 0) {
            EXPECT_TRUE(config.GetBool("key", true));
            EXPECT_FALSE(config.GetBool("key", false));
        } else {
            EXPECT_EQ(config.GetBool("key", true), c.expected == 1);
            EXPECT_EQ(config.GetBool("key", false), c.expected == 1);
        }
    }
}

TEST_F(RemoteConfigTest, AbsentKeysGiveTheCallersDefault) {
    // With 9 stored here, a lookup that ignored case would answer 9 for "Present" below instead of
    // the default 5.
    config.Set("present", "9");
    EXPECT_EQ(config.Get("absent", "fallback"), "fallback");
    EXPECT_EQ(config.Get("absent", ""), "");
    EXPECT_EQ(config.GetInt("absent", 5), 5);
    EXPECT_EQ(config.GetFloat("absent", 0.5f), 0.5f);
    EXPECT_TRUE(config.GetBool("absent", true));
    EXPECT_EQ(config.GetInt("Present", 5), 5);  // keys are case-sensitive
    // Text reads hand back the stored text as it is, even an empty one.
    config.Set("empty", "");
    // An empty value counts as present for Get, whereas the typed readers cannot parse it and give
    // their default.
    EXPECT_EQ(config.Get("empty", "fallback"), "");
    EXPECT_EQ(config.Get("present", "fallback"), "9");
}

TEST_F(RemoteConfigTest, GoodFileLoadsStringsNumbersAndBooleans) {
    Write("tuning.json", R"({
        "bossLevelDensity": 7,
        "nitroTimer": 6.5,
        "engineBombActive": true,
        "levelArranger": "1:3|2:2",
        "coefficientOfSpeed": "1.25",
        "unset": null
    })");
    // Silence here also shows that a null entry is skipped without a warning.
    EXPECT_EQ(LoadCapturingStderr("tuning.json"), "");
    // Each default differs from the value in the file, here 5 against 7, so a lost entry cannot
    // pass unnoticed.
    EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 7);
    EXPECT_EQ(config.GetFloat("nitroTimer", 7.0f), 6.5f);
    EXPECT_TRUE(config.GetBool("engineBombActive", false));
    EXPECT_EQ(config.Get("levelArranger", ""), "1:3|2:2");
    // A number in quotes reads like a bare one, because both end up as text before GetFloat parses
    // them.
    EXPECT_EQ(config.GetFloat("coefficientOfSpeed", 1.0f), 1.25f);
    EXPECT_EQ(config.Get("bossLevelDensity", ""), "7");
    EXPECT_EQ(config.Get("engineBombActive", ""), "true");
    // null is no value at all.
    EXPECT_EQ(config.Get("unset", "default"), "default");
    EXPECT_EQ(config.Variables().count("unset"), 0u);
}

TEST_F(RemoteConfigTest, MalformedFilesAreReportedInOneLineAndIgnoredWhole) {
    const char* malformed[] = {
        R"({"bossLevelDensity": 7,)",  // cut short
        R"({"bossLevelDensity": 7} trailing)",
        R"([1, 2, 3])",  // not an object
        R"("just text")",
        R"({"bossLevelDensity": 7, "levelArranger": ["1:3"]})",  // a value that is no scalar
        R"({"bossLevelDensity": 7, "nested": {"a": 1}})",
        "",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(std::string("'") + text + "'");
        config.Set("stale", "1");  // what an earlier load left must not survive either
        Write("tuning.json", text);
        const std::string report = LoadCapturingStderr("tuning.json");
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find("tuning.json"), std::string::npos) << report;
        EXPECT_TRUE(config.Variables().empty());
        EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
    }
}

// One bad value costs only itself: its readers get their defaults, the rest of the file applies.
TEST_F(RemoteConfigTest, ValuesOutsideTheirRangeAreDroppedWithOneWarningEach) {
    Write("tuning.json", R"({"bossLevelDensity": 2147483647, "coefficientOfSpeed": -1, "cameraOffset": "two",)"
                         R"( "nitroTimer": 9, "engineBombLevel": 3.0, "someNewKey": "-1"})");
    const std::string errors = LoadCapturingStderr("tuning.json");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 4) << errors;
    for (const char* named : {"bossLevelDensity", "2147483647", "0 to 1000000", "coefficientOfSpeed", "'-1'",
                              "cameraOffset", "'two'", "0 to 4", "engineBombLevel", "'3.0'"}) {
        EXPECT_NE(errors.find(named), std::string::npos) << named << " in " << errors;
    }
    EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
    EXPECT_FLOAT_EQ(config.GetFloat("coefficientOfSpeed", 1.0f), 1.0f);
    EXPECT_EQ(config.GetInt("cameraOffset", 0), 0);
    // A JSON number keeps its JSON text: 3.0 is a decimal, which an integer key does not take.
    EXPECT_EQ(config.Get("engineBombLevel", "2"), "2");
    EXPECT_FLOAT_EQ(config.GetFloat("nitroTimer", 7.0f), 9.0f);
    // A key the register does not know is its reader's business.
    EXPECT_EQ(config.Get("someNewKey", ""), "-1");

    // Set is held to the same ranges, and a refused value does not leave an older one behind.
    config.Set("bossLevelDensity", "4");
    testing::internal::CaptureStderr();
    config.Set("bossLevelDensity", "-3");
    const std::string setErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(setErrors.begin(), setErrors.end(), '\n'), 1) << setErrors;
    EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
}

// The level manager's readers then see the list with only the bad piece missing.
TEST_F(RemoteConfigTest, ABadPieceOfAListFallsBackAloneForItsLevel) {
    Write("tuning.json", R"({"levelArranger": "7:20|8:2000000", "enemyCountInLevel": "2|2|11",)"
                         R"( "coefficientOfEnemyPower": "100|150|0|120"})");
    const std::string errors = LoadCapturingStderr("tuning.json");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3) << errors;

    const std::vector<LevelMapPair> pairs = LevelRules::ParseArranger(config.Get("levelArranger", ""));
    const MapLists lists = LevelRules::BuildMapLists("", 42);
    EXPECT_EQ(LevelRules::ChooseMap(7, pairs, lists), 20);
    EXPECT_EQ(LevelRules::ChooseMap(8, pairs, lists), 8);  // the default rule, as for no pair

    const std::string counts = config.Get("enemyCountInLevel", "3");
    EXPECT_EQ(LevelRules::EnemyCount(counts, 2), 2);
    EXPECT_EQ(LevelRules::EnemyCount(counts, 3), LevelRules::kDefaultOpponents);

    const std::string power = config.Get("coefficientOfEnemyPower", "100");
    EXPECT_FLOAT_EQ(LevelRules::EnemyPower(power, 2), 1.5f);
    EXPECT_FLOAT_EQ(LevelRules::EnemyPower(power, 3), 1.0f);
    EXPECT_FLOAT_EQ(LevelRules::EnemyPower(power, 4), 1.2f);
}

TEST_F(RemoteConfigTest, AFolderInPlaceOfTheFileIsCalledAFolder) {
    // The name exists but is a directory, so this must not fall into the silent case of a missing
    // file.
    std::filesystem::create_directories(folder.Path() / "tuning.json");
    const std::string errors = LoadCapturingStderr("tuning.json");
    EXPECT_NE(errors.find("folder"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// The cap is on the file's size, read before parsing: a valid object one byte past it is
// refused as whole as a file of brackets, and one at the cap still loads.
TEST_F(RemoteConfigTest, AFileLargerThanTheCapIsRefusedUnreadWithDefaultsKept) {
    const std::string head = R"({"bossLevelDensity": 7, "pad": ")";
    const std::string tail = R"("})";
    const auto padded = [&](std::uintmax_t size) {
        return head + std::string(static_cast<size_t>(size) - head.size() - tail.size(), 'x') + tail;
    };
    Write("tuning.json", padded(RemoteConfig::kMaxTuningFileBytes));
    EXPECT_EQ(LoadCapturingStderr("tuning.json"), "");
    EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 7);

    for (const std::string& text : {padded(RemoteConfig::kMaxTuningFileBytes + 1), std::string(30u << 20, '[')}) {
        SCOPED_TRACE(text.size());
        Write("tuning.json", text);
        const std::string report = LoadCapturingStderr("tuning.json");
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find(std::to_string(text.size()) + " bytes"), std::string::npos) << report;
        EXPECT_TRUE(config.Variables().empty());
        EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
    }
}

TEST_F(RemoteConfigTest, MissingFileIsSilentAndLeavesDefaults) {
    // Loading a missing file still empties the map, so values from before the load do not outlive
    // it.
    config.Set("stale", "1");
    EXPECT_EQ(LoadCapturingStderr("no-such-tuning.json"), "");
    EXPECT_TRUE(config.Variables().empty());
    EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
}

TEST_F(RemoteConfigTest, EveryDistinctReadIsRecordedWithItsDefaultAsText) {
    config.Set("ad_interval", "45");
    (void)config.GetInt("ad_interval", 30);
    (void)config.GetInt("ad_interval", 30);  // the same read again is one record
    (void)config.GetFloat("engineCoolerUpgradeIncreaseAmount", 0.25f);
    (void)config.GetFloat("time_scale", 1.0f);
    (void)config.GetBool("is_banner_active", true);
    (void)config.Get("discardLevel", "");
    (void)config.GetInt("ad_interval", 20);  // another default is another record
    ASSERT_EQ(config.Reads().size(), 6u);
    const std::pair<TuningKind, std::string> expected[] = {{TuningKind::Integer, "30"}, {TuningKind::Decimal, "0.25"},
                                                           {TuningKind::Decimal, "1"},  {TuningKind::Boolean, "true"},
                                                           {TuningKind::Text, ""},      {TuningKind::Integer, "20"}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(config.Reads()[i].kind, expected[i].first) << i;
        EXPECT_EQ(config.Reads()[i].defaultText, expected[i].second) << i;
    }
    config.Clear();
    EXPECT_TRUE(config.Reads().empty());
}

TEST_F(RemoteConfigTest, EachWorldsSessionHasItsOwnTuning) {
    engine::World a;
    engine::World b;
    Session(a).tuning.Set("shared", "3");
    // Repeated calls must reach the same object; a fresh session or a copy for each call would
    // lose what Set stored.
    EXPECT_EQ(&Session(a).tuning, &Session(a).tuning);
    EXPECT_EQ(Session(a).tuning.GetInt("shared", 0), 3);
    EXPECT_EQ(Session(b).tuning.GetInt("shared", 0), 0);
}

}  // namespace
}  // namespace game
