/*
 * Seeds an in-memory key-value store with profile values and checks what ProfileLimits makes of
 * them. The repair cases run Repair over the store, then compare the value read back, the returned
 * number of repairs and the lines it logged. The remaining cases cover adding with saturation,
 * lookup by key, and the agreement between the limits and the profile's own rows. Logged lines
 * reach the assertions through a sink that the fixture installs for the length of each test.
 */
#include "game/profile/ProfileLimits.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/DateTimeText.h"
#include "tests/support/TimeZone.h"
#include "game/profile/Profile.h"

namespace game {
namespace {

using Stored = std::variant<int, std::string>;

// The stored kind picks the getter, so the result holds the alternative that is really in the
// store. A repair that left a text where a number belongs would then compare unequal, because
// variants with different alternatives never match.
Stored Read(const engine::KeyValueStore& store, const std::string& key) {
    if (store.KindOf(key) == engine::StoredKind::Text) return store.GetString(key);
    return store.GetInt(key);
}

void Write(engine::KeyValueStore& store, const std::string& key, const Stored& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

class ProfileLimitsTest : public testing::Test {
protected:
    void SetUp() override {
        // SetSink hands back the sink it replaces. TearDown must reinstall it, since this lambda
        // captures the fixture and would be left pointing at a destroyed object.
        previous =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    }
    void TearDown() override { engine::Log::SetSink(previous); }

    engine::MemoryStore store;
    std::vector<std::string> warnings;
    engine::Log::Sink previous;
};

TEST_F(ProfileLimitsTest, StoredValuesOutsideTheirLimitAreRepairedOnceAndWrittenBack) {
    struct Case {
        const char* key;
        // The two values may differ in kind: the text "seven" under "level" must come back as the
        // number 1.
        Stored stored;
        Stored repaired;
        const char* named;  // a piece of the limit the warning must show
    };
    const std::string longName(100, 'a');
    const Case cases[] = {
        // too big
        {"level", INT_MAX, ProfileLimits::kMaxLevel, "1 to 1000000"},
        {"engineUpgrade", 21, 20, "0 to 20"},
        {"transmissionUpgrade", 4, 3, "0 to 3"},
        {"selectedCarIndex", 12, 11, "0 to 11"},
        {"carLocked_5", 7, 1, "0 to 1"},
        {"username", longName, std::string(64, 'a'), "64 bytes"},
        // negative
        {"level", INT_MIN, 1, "1 to 1000000"},
        {"level", -5, 1, "1 to 1000000"},
        {"transmissionUpgrade", -3, 0, "0 to 3"},
        {"engineUpgrade", -1000000, 0, "0 to 20"},
        {"totalCoin", -1, 0, "0 to 2147483647"},
        // wrong kind
        {"level", std::string("seven"), 1, "1 to 1000000"},
        {"soundLevel", std::string("on"), 1, "0 to 1"},
        {"username", 5, std::string("You"), "not a text"},
        {"lastLogin", std::string("yesterday"), std::string("12/23/2026 6:11:07 AM +00:00"), "date and time"},
    };
    ::test::UseTimeZone("UTC");
    // A fixed moment makes the "lastLogin" fallback predictable: "yesterday" is no date, so this
    // moment must be stored in its place. The expected text ends in +00:00, hence the UTC zone set
    // first.
    const DateTimeText::TimePoint now =
        DateTimeText::Parse("12/23/2026 6:11:07 AM +00:00").value_or(DateTimeText::TimePoint{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each store holds a single key, so a count of 1 also shows that the absent keys are not
        // counted as repairs.
        engine::MemoryStore fresh;
        Write(fresh, c.key, c.stored);
        // The sink keeps adding to one list across rows, and the size check below needs it to
        // start empty.
        warnings.clear();
        EXPECT_EQ(ProfileLimits::Repair(fresh, now), 1);
        EXPECT_EQ(Read(fresh, c.key), c.repaired);
        ASSERT_EQ(warnings.size(), 1u);
        // The quotes around the key matter: a bare search for level could also match inside a
        // longer word.
        EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        // Written back: the next start finds nothing to say.
        warnings.clear();
        EXPECT_EQ(ProfileLimits::Repair(fresh, now), 0);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(ProfileLimitsTest, SoundValuesAndAbsentKeysAreLeftAlone) {
    // Several values sit exactly on a bound, such as 0 for "engineUpgrade" with its range of 0 to
    // 20, so both ends must count as inside.
    store.SetInt("level", ProfileLimits::kMaxLevel);
    store.SetInt("totalCoin", INT_MAX);
    store.SetInt("engineUpgrade", 0);
    store.SetInt("offlineEarningUpgrade", 31);
    store.SetString("username", "Ayşe");
    store.SetString("lastLogin", DateTimeText::Format(std::chrono::system_clock::now()));
    store.SetInt("carLocked_11", 1);
    EXPECT_EQ(ProfileLimits::Repair(store), 0);
    EXPECT_TRUE(warnings.empty());
    // Repair must not fill in a fallback for a key that was never stored.
    EXPECT_FALSE(store.HasKey("offlineOrCooler"));
    EXPECT_FALSE(store.HasKey("driveMode"));
}

// A long name is cut where a letter starts, never inside one.
TEST_F(ProfileLimitsTest, ACutNameStaysWholeLetters) {
    // 63 letters and a two-byte one make 65 bytes. Cutting at 64 would keep half of the last
    // letter, so the whole letter goes and 63 bytes remain.
    std::string name(63, 'a');
    name += "ş";  // two bytes, the second past the limit
    store.SetString("username", name);
    ProfileLimits::Repair(store);
    EXPECT_EQ(store.GetString("username"), std::string(63, 'a'));
}

TEST_F(ProfileLimitsTest, ArithmeticSaturatesAtTheLimitInsteadOfWrapping) {
    struct Case {
        const char* key;
        int value;
        int amount;
        int expected;
    };
    // The first sum would be 2147483712, which is 65 past INT_MAX and would overflow a signed int.
    // The lower end holds too: 5 - 10 stops at 0.
    const Case cases[] = {
        {"totalCoin", 2147483600, 112, INT_MAX},  // a prize on a nearly full balance
        {"totalCoin", INT_MAX, INT_MAX, INT_MAX},
        {"totalCoin", 100, 112, 212},
        {"totalCoin", 5, -10, 0},
        {"level", ProfileLimits::kMaxLevel, 1, ProfileLimits::kMaxLevel},
        {"level", 4, 1, 5},
        {"engineUpgrade", 20, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value) + " + " + std::to_string(c.amount));
        EXPECT_EQ(ProfileLimits::Add(c.key, c.value, c.amount), c.expected);
    }
}

TEST_F(ProfileLimitsTest, EveryKeyHasALimitThatHoldsItsOwnFallback) {
    for (const ProfileLimit& limit : ProfileLimits::All()) {
        SCOPED_TRACE(std::string(limit.key));
        EXPECT_LT(limit.low, limit.high);
        // Comparing addresses shows that the lookup returns the row itself, and it would fail if
        // two rows shared a key.
        EXPECT_EQ(ProfileLimits::Find(limit.key), &limit);
        if (limit.value == ProfileValue::Number) {
            EXPECT_GE(limit.numberFallback, limit.low);
            EXPECT_LE(limit.numberFallback, limit.high);
        } else {
            ASSERT_NE(limit.textFallback, nullptr);
            // For a text, high is a length in bytes, so the fallback's size is what gets compared.
            EXPECT_LE(limit.textFallback(std::chrono::system_clock::now()).size(), static_cast<size_t>(limit.high));
        }
    }
    EXPECT_EQ(ProfileLimits::Find("carLocked_0"), &ProfileLimits::CarLocked());
    EXPECT_EQ(ProfileLimits::Find("carLocked_11"), &ProfileLimits::CarLocked());
    // Car indexes run from 0 to 11 and share one limit. An index past the end, or one written with
    // a leading zero, is not a known key.
    EXPECT_EQ(ProfileLimits::Find("carLocked_12"), nullptr);
    EXPECT_EQ(ProfileLimits::Find("carLocked_01"), nullptr);
}

}  // namespace
// The profile's rows and the limits are both made from ProfileKeys.h; a row one of them drops
// or reorders would go unchecked or unrepaired.
TEST(ProfileLimitsTable, NamesEveryKeyOfTheProfileInItsOrder) {
    std::vector<std::string_view> profileKeys;
    for (const Profile::Key& row : Profile::Keys()) profileKeys.push_back(row.key);
    std::vector<std::string_view> limitKeys;
    for (const ProfileLimit& limit : ProfileLimits::All()) limitKeys.push_back(limit.key);
    // Comparing whole vectors checks the number of rows, their spelling and their order in one
    // step.
    EXPECT_EQ(limitKeys, profileKeys);
}

}  // namespace game
