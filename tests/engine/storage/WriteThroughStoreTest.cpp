/*
 * Checks a write-through cache over a key-value store from three sides: how often it reads its
 * backing store, when its writes become durable, and what happens when the backing store refuses a
 * batch. The first test puts the cache over an in-memory store that counts calls. The other two
 * put it over a real SQLite file and inspect that file through further connections, so the cache's
 * own memory cannot hide a missing write.
 */
#include "engine/storage/WriteThroughStore.h"

#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

// A backing store that counts what reaches it.
class CountingStore final : public KeyValueStore {
public:
    // Mutable because the const getters below must still count their calls.
    mutable int reads = 0;
    int writes = 0;
    MemoryStore inner;

    bool HasKey(std::string_view key) const override { return ++reads, inner.HasKey(key); }
    int GetInt(std::string_view key) const override { return ++reads, inner.GetInt(key); }
    std::string GetString(std::string_view key) const override { return ++reads, inner.GetString(key); }
    StoredKind KindOf(std::string_view key) const override { return ++reads, inner.KindOf(key); }
    void SetInt(std::string_view key, int value) override { ++writes, inner.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { ++writes, inner.SetString(key, value); }
};

TEST(WriteThroughStoreTest, AKeyIsReadFromTheBackingStoreOnceAndFromMemoryAfter) {
    CountingStore backing;
    // Seeding through inner bypasses the counters, so reads and writes start at zero for the
    // cache.
    backing.inner.SetInt("coins", 40);
    backing.inner.SetString("name", "Ada");
    WriteThroughStore store(backing);
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(store.GetInt("coins"), 40);
        ASSERT_EQ(store.GetString("name"), "Ada");
        ASSERT_FALSE(store.HasKey("level"));
        ASSERT_EQ(store.KindOf("coins"), StoredKind::Int);
    }
    // One look-up per key (its kind, then both typed answers where it exists).
    EXPECT_LE(backing.reads, 7);
    const int readsBefore = backing.reads;
    store.SetInt("level", 3);
    store.SetString("coins", "many");
    EXPECT_EQ(backing.writes, 2);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("coins"), "many");
    // The text replaces the remembered 40 as well; a stale integer answer would show up here.
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.KindOf("coins"), StoredKind::Text);
    EXPECT_EQ(backing.reads, readsBefore) << "a written key is answered from memory";
}

TEST(WriteThroughStoreTest, EveryWriteIsInTheFileBeforeSetReturns) {
    // Locals are destroyed in reverse order, so the folder outlives the connections to the file
    // inside it.
    const ::test::TempFolder folder;
    const auto path = folder.Path() / "profile.db";
    auto file = SqliteStore::Open(path);
    ASSERT_NE(file, nullptr);
    WriteThroughStore store(*file);
    store.SetInt("coins", 120);
    store.SetString("lastPlayed", "2026-12-25");
    // A second connection reads the file itself, as the game would after a kill.
    const auto reader = SqliteStore::Open(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("coins"), 120);
    EXPECT_EQ(reader->GetString("lastPlayed"), "2026-12-25");
}

// The file refuses one key, as a disk that fills between two writes refuses what comes next:
// the purchase stays whole in memory, and reaches the file whole with the first write after
// the disk takes writes again, never its coins without its car.
TEST(WriteThroughStoreTest, ARefusedBatchIsPlayedOnFromMemoryAndLandsWholeLater) {
    const ::test::TempFolder folder;
    const auto path = folder.Path() / "profile.db";
    auto file = SqliteStore::Open(path);
    ASSERT_NE(file, nullptr);
    WriteThroughStore store(*file);
    store.SetInt("coins", 1000);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // The trigger is stored in the database, so it also fires for inserts made through the store's
    // connection. RAISE(FAIL) does not undo changes already made, so a coins row written earlier
    // in the batch goes away only if the transaction is rolled back.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'carLocked_4' "
                           "BEGIN SELECT RAISE(FAIL, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    const KeyValueStore::Write purchase[] = {{"coins", 0}, {"carLocked_4", 1}};
    // The capture spans both failing writes, so the count below shows that the second failure adds
    // no further line.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetAll(purchase));
    store.SetInt("level", 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_NE(store.SaveProblem(), "");
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("carLocked_4"), 1);
    EXPECT_EQ(store.GetInt("level"), 2);
    // Memory says 0 while the file still says 1000, the last value that was accepted.
    EXPECT_EQ(file->GetInt("coins"), 1000) << "the level's write carried the refused batch, which failed whole";
    EXPECT_FALSE(file->HasKey("level"));

    ASSERT_EQ(sqlite3_exec(raw, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // This one call must carry coins 0 and carLocked_4 1 along with level 3, which supersedes the
    // refused 2.
    store.SetInt("level", 3);
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.SaveProblem(), "");
    const auto reader = SqliteStore::Open(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("coins"), 0);
    EXPECT_EQ(reader->GetInt("carLocked_4"), 1);
    EXPECT_EQ(reader->GetInt("level"), 3);
}

}  // namespace
}  // namespace engine
