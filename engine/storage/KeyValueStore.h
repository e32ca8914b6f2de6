#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// What a key holds. `Other` is a value of neither kind, which only a hand-edited file can hold.
enum class StoredKind { Absent, Int, Text, Other };

// A flat map of named settings that outlives the process: the player's profile, options and
// progress. Each key holds either an int or a text; the typed getters answer their default
// (0 or "") for a key that is absent or holds the other kind, so callers never need to ask
// first. Nothing deletes keys: progress is only ever overwritten.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    [[nodiscard]] virtual int GetInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
    // Lets a reader tell a stored 0 from a text under a key meant for numbers. The fallback
    // guesses from the typed getters (an empty text reads as an int); the stores say exactly.
    [[nodiscard]] virtual StoredKind KindOf(std::string_view key) const {
        if (!HasKey(key)) return StoredKind::Absent;
        return GetString(key).empty() ? StoredKind::Int : StoredKind::Text;
    }

    // Writing a key replaces whatever it held, of either kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // One write of a batch: an int or a text under `key`.
    struct Write {
        std::string_view key;
        std::variant<int, std::string_view> value;
    };
    // Writes that stand or fall together, for an exchange whose halves must never be seen apart
    // (coins taken and the car they bought). A process that dies part way leaves none of them.
    // Answers whether they were all kept; false means none was. This default writes one by one,
    // which is all a store living in memory needs.
    virtual bool SetAll(std::span<const Write> writes);

    // Why the writes made so far are not all kept where they outlive the process ("the disk is
    // full", "the file is read-only"); empty while they are. A store living in memory never
    // promised more and answers empty.
    [[nodiscard]] virtual std::string SaveProblem() const { return {}; }

protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;
};

}  // namespace engine
