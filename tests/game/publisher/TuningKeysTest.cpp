#include "game/publisher/TuningKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/publisher/TuningCheck.h"
#include "game/publisher/TuningValue.h"

namespace game {
namespace {

bool ParsesAs(TuningKind kind, std::string_view text) {
    switch (kind) {
        case TuningKind::Integer: return TuningValue::ParseInt(text).has_value();
        case TuningKind::Decimal: return TuningValue::ParseFloat(text).has_value();
        case TuningKind::Boolean: return TuningValue::ParseBool(text).has_value();
        case TuningKind::Text:
        case TuningKind::Word: return true;
    }
    return false;
}

TEST(TuningKeys, EveryDefaultIsAValueOfItsKind) {
    for (const TuningKey& row : TuningKeys::All()) {
        SCOPED_TRACE(std::string(row.key) + " read by " + std::string(row.reader));
        EXPECT_TRUE(ParsesAs(row.kind, row.defaultText)) << "'" << row.defaultText << "'";
        // A default its own range refused would be warned about at every read.
        EXPECT_EQ(TuningCheck::Problem(row, row.defaultText), std::nullopt);
    }
}

TEST(TuningKeys, EveryNumberAndListHasARange) {
    for (const TuningKey& row : TuningKeys::All()) {
        SCOPED_TRACE(std::string(row.key) + " read by " + std::string(row.reader));
        switch (row.kind) {
            case TuningKind::Integer:
            case TuningKind::Decimal: EXPECT_LT(row.range.low, row.range.high); break;
            case TuningKind::Boolean: break;
            // The text keys are lists of numbers, but for the publisher account's identifiers.
            case TuningKind::Text:
                if (row.reader == "AdManager") {
                    EXPECT_EQ(row.range.maxEntries, 0) << "an identifier is free text";
                    break;
                }
                EXPECT_LT(row.range.low, row.range.high);
                EXPECT_GT(row.range.maxEntries, 0);
                break;
            // A typed code: its length is its range.
            case TuningKind::Word: EXPECT_GT(row.range.maxEntries, 0); break;
        }
    }
}

TEST(TuningKeys, EachReaderListsAKeyOnce) {
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const TuningKey& row : TuningKeys::All()) {
        EXPECT_TRUE(seen.emplace(row.key, row.reader).second) << row.key << " twice for " << row.reader;
        EXPECT_EQ(TuningKeys::Find(row.key, row.reader), &row);
    }
    EXPECT_EQ(TuningKeys::Find("bossLevelDensity", "HUD"), nullptr);
    EXPECT_EQ(TuningKeys::Find("coefficientOfOfflineEarningCost", "HUD"), nullptr);  // the key has one f
}

TEST(TuningKeys, SharedKeysAgree) {
    // Two readers of one key must read the same kind with the same default. The overheat
    // switch too: it decides offline earnings against the cooler, and the launch screen and
    // the car must not take opposite sides of that while no remote value is set.
    std::map<std::string_view, const TuningKey*> first;
    int sharedKeys = 0;
    for (const TuningKey& row : TuningKeys::All()) {
        auto [it, inserted] = first.emplace(row.key, &row);
        if (inserted) continue;
        ++sharedKeys;
        SCOPED_TRACE(std::string(row.key));
        EXPECT_EQ(it->second->kind, row.kind);
        EXPECT_EQ(it->second->range.low, row.range.low);
        EXPECT_EQ(it->second->range.high, row.range.high);
        EXPECT_EQ(it->second->defaultText, row.defaultText);
    }
    EXPECT_EQ(sharedKeys, 3);  // engineBombActive, engineBombTime, engineCoolerUpgradeIncreaseAmount
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(TuningKeys, ReadsAreHeldAgainstTheRegister) {
    using enum TuningKind;
    const struct {
        const char* key;
        TuningKind kind;
        const char* defaultText;
        const char* problem;  // empty: the read matches a row
    } cases[] = {
        {"ad_interval", Integer, "30", ""},
        {"time_scale", Decimal, "1.0", ""},  // decimals by value
        // Both readers of the overheat switch default to off, so a read defaulting to on is caught.
        {"engineBombActive", Boolean, "false", ""},
        {"engineBombActive", Boolean, "true",
         "tuning key \"engineBombActive\" read as boolean \"true\", registered as boolean \"false\" or boolean "
         "\"false\""},
        {"ad_interval", Decimal, "30",
         "tuning key \"ad_interval\" read as decimal \"30\", registered as integer \"30\""},
        {"ad_interval", Integer, "20",
         "tuning key \"ad_interval\" read as integer \"20\", registered as integer \"30\""},
        {"coefficientOfOfflineEarningCost", Integer, "50",
         "tuning key \"coefficientOfOfflineEarningCost\" is not registered (read as integer \"50\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TuningKeys::Problem(c.key, c.kind, c.defaultText), c.problem);
    }
}

}  // namespace
}  // namespace game
