#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

// Text is a "|" list of numbers; Word is one short free text, such as a code a player types.
enum class TuningKind { Integer, Decimal, Boolean, Text, Word };

// The values a key may take. Numbers, and every number of a "|" list, lie in [low, high];
// a list holds at most maxEntries pieces. A boolean's only limit is its kind. The limits keep
// the game responsive and a race finishable whatever the server sends: a count that sizes the
// screen or allocates stays small, a factor that drives the car stays positive.
struct TuningRange {
    double low = 0.0;
    double high = 0.0;
    int maxEntries = 0;  // list keys: pieces; word keys: characters
};

// One remote tuning key as one reader uses it. A key read by two components has two rows
// ("engineBombActive" is read by the launch screen and by the car, with one default).
struct TuningKey {
    std::string_view key;
    TuningKind kind;
    std::string_view defaultText;  // the default in tuning-file form ("5", "0.25", "true", "3")
    std::string_view reader;       // the component that reads it when it starts
    TuningRange range;             // the same for every reader of a key
};

// The one register of remote tuning keys. Code names its default at the call site, as the
// tuning service requires; tests hold those defaults against this table.
class TuningKeys {
public:
    [[nodiscard]] static std::span<const TuningKey> All();
    // The row of `key` as `reader` reads it; nullptr when that reader has no such key.
    [[nodiscard]] static const TuningKey* Find(std::string_view key, std::string_view reader);
    // The first row of `key`, whoever reads it; nullptr for a key no component reads.
    [[nodiscard]] static const TuningKey* Find(std::string_view key);
    // Why a read of `key` as `kind` with `defaultText` matches no row (an unregistered key, or
    // another kind or default than any reader of it registers); empty when it matches one.
    // Decimal defaults compare by value, so "3" and "3.0" agree.
    [[nodiscard]] static std::string Problem(std::string_view key, TuningKind kind, std::string_view defaultText);
};

}  // namespace game
