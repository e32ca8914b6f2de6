#pragma once

#include "engine/storage/KeyValueStore.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// A store kept in memory in front of a durable one: a key is read from the backing store the
// first time it is asked for and from memory after that, and every write goes to the backing
// store at once (committed before Set returns, so a killed process loses nothing) and to memory.
// The game reads its profile every frame; this keeps those reads off the disk and its locks.
// It assumes no one else writes the backing store while it is in use — the data folder's
// lock keeps a second copy of the game away.
//
// A write the backing store refuses (a full disk, a lock held elsewhere) still lands in memory,
// so the game plays on, and is kept pending: every later write takes the pending ones with it
// in one batch, so when the disk takes writes again it gets all of them or none, never a half
// of an exchange.
class WriteThroughStore final : public KeyValueStore {
public:
    // `backing` is not owned and must outlive this store.
    explicit WriteThroughStore(KeyValueStore& backing) : backing_(backing) {}

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] int GetInt(std::string_view key) const override;
    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] StoredKind KindOf(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // In memory at once, whatever the backing store answers; true when the backing store has
    // these and every earlier pending write.
    bool SetAll(std::span<const Write> writes) override;

    // Offers the pending writes to the backing store again, as one batch; true when none is left.
    bool Flush();
    [[nodiscard]] bool HasPendingWrites() const { return !pending_.empty(); }
    // The backing store's reason while writes are pending.
    [[nodiscard]] std::string SaveProblem() const override;

private:
    // What the backing store answers for one key, asked once.
    struct Entry {
        StoredKind kind = StoredKind::Absent;
        int number = 0;
        std::string text;
    };

    const Entry& Find(std::string_view key) const;
    void Remember(const Write& write);

    KeyValueStore& backing_;
    // std::less<> looks a string_view up without building a std::string.
    mutable std::map<std::string, Entry, std::less<>> entries_;
    // Keys whose value in entries_ the backing store does not have yet.
    std::set<std::string, std::less<>> pending_;
};

}  // namespace engine
