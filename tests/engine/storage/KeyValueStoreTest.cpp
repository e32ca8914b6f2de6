// The contract every KeyValueStore keeps: tests run the in-memory store and the SQLite store
// through the same cases, so the one headless tests use cannot drift from the one players have.

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/WriteThroughStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

struct MemoryStoreMaker {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteStoreMaker {
    ::test::TempFolder folder;
    std::unique_ptr<KeyValueStore> Make() { return SqliteStore::Open(folder.Path() / "profile.db"); }
};

// The game's own stack: memory in front of the SQLite file.
struct WriteThroughStoreMaker {
    ::test::TempFolder folder;
    std::unique_ptr<SqliteStore> file = SqliteStore::Open(folder.Path() / "profile.db");
    std::unique_ptr<KeyValueStore> Make() { return file ? std::make_unique<WriteThroughStore>(*file) : nullptr; }
};

template <typename Maker>
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(store, nullptr); }

    Maker maker;
    std::unique_ptr<KeyValueStore> store = maker.Make();
};

struct StoreNames {
    template <typename Maker>
    static std::string GetName(int) {
        if (std::is_same_v<Maker, MemoryStoreMaker>) return "MemoryStore";
        return std::is_same_v<Maker, SqliteStoreMaker> ? "SqliteStore" : "WriteThroughStore";
    }
};

using Makers = testing::Types<MemoryStoreMaker, SqliteStoreMaker, WriteThroughStoreMaker>;
TYPED_TEST_SUITE(KeyValueStoreTest, Makers, StoreNames);

TYPED_TEST(KeyValueStoreTest, AbsentKeysAnswerDefaults) {
    this->store->SetInt("coins", 5);
    // Neighbours of a stored key: a prefix match or a case-folding lookup would find "coins".
    for (const std::string key : {"", "coin", "coinsx", "COINS", "level"}) {
        SCOPED_TRACE("key '" + key + "'");
        EXPECT_FALSE(this->store->HasKey(key));
        EXPECT_EQ(this->store->GetInt(key), 0);
        EXPECT_EQ(this->store->GetString(key), "");
    }
}

TYPED_TEST(KeyValueStoreTest, IntsRoundTripAndAreNotText) {
    for (const int value : {0, 1, -1, 187, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(value);
        this->store->SetInt("coins", value);
        EXPECT_TRUE(this->store->HasKey("coins"));
        EXPECT_EQ(this->store->GetInt("coins"), value);
        EXPECT_EQ(this->store->GetString("coins"), "");
    }
}

TYPED_TEST(KeyValueStoreTest, TextsRoundTripAndAreNotInts) {
    const std::vector<std::string> values = {
        "",
        "187 KMh",
        "42",  // digits stay text: reading them as an int would let a name pass for a number
        "Sıralaması 🏁 — ünïcødé",
        "x'); DROP TABLE prefs;--",
        std::string("before\0after", 12),
        std::string(100000, 'z'),
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value.substr(0, 40));
        this->store->SetString("name", value);
        EXPECT_TRUE(this->store->HasKey("name"));
        EXPECT_EQ(this->store->GetString("name"), value);
        EXPECT_EQ(this->store->GetInt("name"), 0);
    }
}

TYPED_TEST(KeyValueStoreTest, WritingTheOtherKindReplacesTheValue) {
    KeyValueStore& store = *this->store;
    EXPECT_EQ(store.KindOf("car"), StoredKind::Absent);
    store.SetInt("car", 3);
    EXPECT_EQ(store.KindOf("car"), StoredKind::Int);
    store.SetString("car", "Vortex");
    EXPECT_EQ(store.GetInt("car"), 0);
    EXPECT_EQ(store.GetString("car"), "Vortex");
    EXPECT_EQ(store.KindOf("car"), StoredKind::Text);

    store.SetInt("car", 4);
    EXPECT_EQ(store.GetInt("car"), 4);
    EXPECT_EQ(store.GetString("car"), "");
    EXPECT_TRUE(store.HasKey("car"));
    EXPECT_EQ(store.KindOf("car"), StoredKind::Int);
    // An empty text is still a text, which the typed getters alone cannot tell from a 0.
    store.SetString("car", "");
    EXPECT_EQ(store.KindOf("car"), StoredKind::Text);
}

TYPED_TEST(KeyValueStoreTest, BatchWritesEveryValueWithItsKind) {
    this->store->SetString("coins", "old text");
    const std::string carKey = "carLocked_" + std::to_string(3);
    const KeyValueStore::Write writes[] = {{"coins", 250}, {carKey, 1}, {"lastLogin", std::string_view("then")}};
    this->store->SetAll(writes);
    EXPECT_EQ(this->store->GetInt("coins"), 250);
    EXPECT_EQ(this->store->GetString("coins"), "");
    EXPECT_EQ(this->store->GetInt(carKey), 1);
    EXPECT_EQ(this->store->GetString("lastLogin"), "then");
}

TYPED_TEST(KeyValueStoreTest, AwkwardKeysAreDistinctKeys) {
    // Each of these breaks a store that builds SQL from keys, matches with LIKE or NOCASE,
    // trims, stops at a NUL, or binds an empty key as NULL.
    const std::vector<std::string> keys = {
        "",
        "coins",
        "Coins",
        "coins ",
        "x'); DROP TABLE prefs;--",
        "'",
        "\"",
        "%",
        "_",
        "c_ins",
        "finishSiralamasi 🏁",
        "a",
        std::string("a\0b", 3),
        std::string(5000, 'k'),
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        this->store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(this->store->HasKey(keys[i]));
        EXPECT_EQ(this->store->GetInt(keys[i]), static_cast<int>(i) + 100);
    }

    // A default string_view carries no pointer at all; it is still the key "".
    this->store->SetInt(std::string_view(), 99);
    EXPECT_EQ(this->store->GetInt(""), 99);
    EXPECT_TRUE(this->store->HasKey(std::string_view()));

    this->store->SetString("x'); DROP TABLE prefs;--", "still here");
    EXPECT_EQ(this->store->GetString("x'); DROP TABLE prefs;--"), "still here");
    EXPECT_EQ(this->store->GetInt("coins"), 101);
    EXPECT_EQ(this->store->GetInt("a"), 111);
}

}  // namespace
}  // namespace engine
