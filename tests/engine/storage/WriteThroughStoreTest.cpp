/*
 * Checks a cache that sits in front of another key-value store, from two sides. The first test
 * wraps an in-memory store that counts calls, so it can tell answers given from memory from
 * look-ups that went through. The second wraps a SQLite store and opens the same path again, so it
 * can tell whether a write has reached the file by the time the setter returns.
 */
#include "engine/storage/WriteThroughStore.h"

#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A backing store that counts what reaches it.
class CountingStore final : public KeyValueStore {
public:
  // Mutable because the const look-ups below have to count themselves.
  mutable int reads = 0;
  int writes = 0;
  // Public so that a test can seed or inspect data without moving the counters.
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
  backing.inner.SetInt("coins", 40);
  backing.inner.SetString("name", "Ada");
  WriteThroughStore store(backing);
  // Three look-ups for "coins", three for "name" and one for the absent "level" make the 7 allowed
  // below. Without caching, 100 rounds of four calls would make at least 400.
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
  // This changes the kind of a key already cached as an int, so the old 40 must go too: GetInt has
  // to answer 0 afterwards.
  store.SetString("coins", "many");
  EXPECT_EQ(backing.writes, 2);
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetString("coins"), "many");
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.KindOf("coins"), StoredKind::Text);
  EXPECT_EQ(backing.reads, readsBefore) << "a written key is answered from memory";
}

TEST(WriteThroughStoreTest, EveryWriteIsInTheFileBeforeSetReturns) {
  // Declared first and so destroyed last, after both connections into it.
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

}  // namespace
}  // namespace engine
