#pragma once

#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/MemoryStore.h"
#include "game/profile/ProfileKeys.h"

namespace engine {
class KeyValueStore;
}

namespace game {

// The player's profile: every remembered value lives in a key-value store under the fixed key
// of its row in ProfileKeys.h, and the accessors generated from that table are the only way
// the game reads or writes it. Getters read the store on every call, so a value written
// anywhere is seen everywhere at once. The stored form is the table prefs(key, kind, value)
// of the SQLite store, kind "int" or "text".
//
// One profile per game session (GameSession::profile). Until a store is given it keeps its
// values in a private in-memory store, so tools and tests that never open one still run.
class Profile {
public:
    enum class Kind { Int, Text };
    enum class TextDefault { None, Literal, Now };
    static constexpr int kNotFilled = INT_MIN;

    // One row of the key table.
    struct Key {
        std::string_view key;
        Kind kind;
        int onCreation;  // kNotFilled: creation leaves it out
        int ifAbsent;
        TextDefault textDefault;
        std::string_view text;  // the literal of TextDefault::Literal
        [[nodiscard]] bool FilledOnCreation() const { return kind == Kind::Text || onCreation != kNotFilled; }
    };

    enum class Id {
#define REDLINE_PROFILE_ID(name, ...) name,
        REDLINE_PROFILE_KEYS(REDLINE_PROFILE_ID, REDLINE_PROFILE_ID)
#undef REDLINE_PROFILE_ID
            Count
    };

    using TimePoint = std::chrono::system_clock::time_point;
    using ClockFunction = std::function<TimePoint()>;

    Profile() = default;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Not owned; nullptr goes back to the profile's own in-memory store.
    void UseStore(engine::KeyValueStore* store) { store_ = store; }
    [[nodiscard]] engine::KeyValueStore& Store() const;

    // Why progress is not being kept (empty while it is): the store's own reason, else the one
    // given when the game had to play on a store in memory ("the data folder is read-only").
    [[nodiscard]] std::string SaveProblem() const;
    void SetNoStoreReason(std::string reason) { noStoreReason_ = std::move(reason); }

    // Every row, in fill-in order.
    [[nodiscard]] static std::span<const Key> Keys();
    [[nodiscard]] static const Key& Row(Id id);
    // A fresh install: writes every row that creation fills and the store lacks, in table order.
    void FillMissingKeys();

    // "carLocked_" + index: 1 = the car is owned. Addressed by key only (award flow, car shop).
    [[nodiscard]] static std::string CarLockedKey(int carIndex);
    // Ownership keys of a fresh install for `carCount` cars; car 0 is owned after every call.
    void CarUnlockKeys(int carCount);

    // "Now" for time stamps; tests (and the offline-earnings maths) pin it. An empty function
    // restores the system clock. Returns the previous one.
    ClockFunction SetClock(ClockFunction clock);
    [[nodiscard]] TimePoint Now() const;

#define REDLINE_PROFILE_INT_ACCESSORS(name, ...)                 \
    [[nodiscard]] int name() const { return ReadInt(Id::name); } \
    void Set##name(int value) { WriteInt(Id::name, value); }
#define REDLINE_PROFILE_TEXT_ACCESSORS(name, ...)                         \
    [[nodiscard]] std::string name() const { return ReadText(Id::name); } \
    void Set##name(std::string_view value) { WriteText(Id::name, value); }
    REDLINE_PROFILE_KEYS(REDLINE_PROFILE_INT_ACCESSORS, REDLINE_PROFILE_TEXT_ACCESSORS)
#undef REDLINE_PROFILE_INT_ACCESSORS
#undef REDLINE_PROFILE_TEXT_ACCESSORS

private:
    [[nodiscard]] int ReadInt(Id id) const;
    [[nodiscard]] std::string ReadText(Id id) const;
    [[nodiscard]] std::string TextDefaultOf(const Key& row) const;
    void WriteInt(Id id, int value);
    void WriteText(Id id, std::string_view value);

    engine::KeyValueStore* store_ = nullptr;
    mutable engine::MemoryStore ownStore_;
    ClockFunction clock_;
    std::string noStoreReason_;
};

}  // namespace game
