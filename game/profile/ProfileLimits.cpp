/*
 * Expands the profile table into one limit per key and applies the limits in two ways. Repair goes
 * through the stored profile key by key, rewrites a value of the wrong kind or outside its range,
 * and logs each change. Add looks up a key's limit and clamps a sum to it. The ownership keys are
 * not in the table, so they share one limit and are addressed by car number. No state is kept
 * between calls.
 */
#include "game/profile/ProfileLimits.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/DateTimeText.h"
#include "game/profile/ProfileKeys.h"

namespace game {
namespace {

// The highest index, not a count: loops over the cars include it, so 0 to 11 covers twelve cars.
constexpr int kLastCar = 11;
// Long enough for any name a player types, short enough for the label above the car.
constexpr int kMaxNameBytes = 64;
constexpr int kMaxStampBytes = 64;
// BestTimes' most levels, each "level:centiseconds," at its longest.
constexpr int kMaxBestTimesBytes = 4096;

// Cut at a character boundary, so a name of multi-byte letters stays valid UTF-8.
std::string KeepStart(std::string_view stored, size_t limit) {
    // The byte at `end` is the first one dropped. While it is a continuation byte the cut would
    // split a letter, so the cut moves back: with a limit of 64 and a two-byte letter at bytes 63
    // and 64, it lands on 63 and the whole letter goes.
    size_t end = std::min(stored.size(), limit);
    while (end > 0 && end < stored.size() && (static_cast<unsigned char>(stored[end]) & 0xC0) == 0x80) --end;
    return std::string(stored.substr(0, end));
}

std::string NowStamp(std::chrono::system_clock::time_point now) { return DateTimeText::Format(now); }

// The range constants the profile table names.
constexpr int kFlag = 1;  // 0 or 1
constexpr int kMaxLevel = ProfileLimits::kMaxLevel;
constexpr int kMaxCoins = ProfileLimits::kMaxCoins;
using enum ProfileValue;

// A text of the wrong kind becomes the default a fresh profile is given.
#define REDLINE_TEXT_FALLBACK_Now(text) &NowStamp
#define REDLINE_TEXT_FALLBACK_Literal(text) [](std::chrono::system_clock::time_point) { return std::string(text); }

// In a text row `high` carries the byte limit and `low` is unused. The word in the default column
// is pasted into a macro name to choose the fallback; the Literal lambda captures nothing, so it
// converts to the plain function pointer ProfileLimit holds.
constexpr std::array kLimits = {
#define REDLINE_LIMIT_INT_ROW(name, key, onCreation, ifAbsent, low, high, wrongKind) \
    ProfileLimit{key, Number, low, high, wrongKind, nullptr},
#define REDLINE_LIMIT_TEXT_ROW(name, key, textDefault, text, value, maxBytes) \
    ProfileLimit{key, value, 0, maxBytes, 0, REDLINE_TEXT_FALLBACK_##textDefault(text)},
    REDLINE_PROFILE_KEYS(REDLINE_LIMIT_INT_ROW, REDLINE_LIMIT_TEXT_ROW)
#undef REDLINE_LIMIT_INT_ROW
#undef REDLINE_LIMIT_TEXT_ROW
};

#undef REDLINE_TEXT_FALLBACK_Now
#undef REDLINE_TEXT_FALLBACK_Literal

// The key here is only the prefix, which is why RepairKey takes the full key as an argument of its
// own.
constexpr ProfileLimit kCarLocked{"carLocked_", Number, 0, kFlag, 0, nullptr};

std::string Shown(std::string_view text) {
    constexpr size_t kShown = 32;
    std::string shown(text.substr(0, kShown));
    // Control characters become spaces so that a stored line break cannot split the warning. The
    // cast keeps bytes of multi-byte letters from comparing as negative and being blanked too.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

void Warn(std::string_view key, const std::string& stored, const std::string& why, const std::string& repaired) {
    engine::Log::Warning("profile \"" + std::string(key) + "\": " + stored + " " + why + "; repaired to " + repaired);
}

bool RepairInt(engine::KeyValueStore& store, std::string_view key, const ProfileLimit& limit) {
    const std::string range = std::to_string(limit.low) + " to " + std::to_string(limit.high);
    if (store.KindOf(key) != engine::StoredKind::Int) {
        const std::string stored =
            store.KindOf(key) == engine::StoredKind::Text ? Shown(store.GetString(key)) : "a value of another kind";
        store.SetInt(key, limit.numberFallback);
        Warn(key, stored, "is not a whole number from " + range, std::to_string(limit.numberFallback));
        return true;
    }
    const int value = store.GetInt(key);
    // A number out of range moves to the nearest end, not to the fallback: a driveMode of 7
    // becomes 3, while a driveMode stored as text has become 0 above.
    const int sound = std::clamp(value, limit.low, limit.high);
    if (sound == value) return false;
    store.SetInt(key, sound);
    Warn(key, std::to_string(value), "is outside " + range, std::to_string(sound));
    return true;
}

bool RepairText(engine::KeyValueStore& store, std::string_view key, const ProfileLimit& limit,
                std::chrono::system_clock::time_point now) {
    const bool isText = store.KindOf(key) == engine::StoredKind::Text;
    const std::string stored = isText ? store.GetString(key) : std::string();
    // An over-long time stamp takes the fallback without being parsed. Only a plain text is cut to
    // length.
    const bool tooLong = stored.size() > static_cast<size_t>(limit.high);
    std::string why;
    std::string repaired;
    if (!isText) {
        why = "is not a text";
        repaired = limit.textFallback(now);
    } else if (limit.value == TimeStamp && (tooLong || !DateTimeText::Parse(stored))) {
        why = "is not a date and time";
        repaired = limit.textFallback(now);
    } else if (tooLong) {
        why = "is longer than " + std::to_string(limit.high) + " bytes";
        repaired = KeepStart(stored, static_cast<size_t>(limit.high));
    } else {
        return false;
    }
    store.SetString(key, repaired);
    Warn(key, isText ? Shown(stored) : "a value of another kind", why, Shown(repaired));
    return true;
}

bool RepairKey(engine::KeyValueStore& store, std::string_view key, const ProfileLimit& limit,
               std::chrono::system_clock::time_point now) {
    if (!store.HasKey(key)) return false;
    return limit.value == Number ? RepairInt(store, key, limit) : RepairText(store, key, limit, now);
}

}  // namespace

std::span<const ProfileLimit> ProfileLimits::All() { return kLimits; }

const ProfileLimit& ProfileLimits::CarLocked() { return kCarLocked; }

const ProfileLimit* ProfileLimits::Find(std::string_view key) {
    for (const ProfileLimit& limit : kLimits) {
        if (limit.key == key) return &limit;
    }
    if (key.starts_with(kCarLocked.key)) {
        const std::string_view index = key.substr(kCarLocked.key.size());
        for (int car = 0; car <= kLastCar; ++car) {
            // Comparing with the printed number accepts just the spelling the profile writes:
            // "carLocked_7" matches, "carLocked_07" and "carLocked_12" do not.
            if (index == std::to_string(car)) return &kCarLocked;
        }
    }
    return nullptr;
}

int ProfileLimits::Repair(engine::KeyValueStore& store, std::chrono::system_clock::time_point now) {
    int repaired = 0;
    for (const ProfileLimit& limit : kLimits) repaired += RepairKey(store, limit.key, limit, now) ? 1 : 0;
    for (int car = 0; car <= kLastCar; ++car) {
        // The joined key is a temporary that lives until the call returns, long enough for the
        // view RepairKey receives.
        repaired += RepairKey(store, std::string(kCarLocked.key) + std::to_string(car), kCarLocked, now) ? 1 : 0;
    }
    return repaired;
}

int ProfileLimits::Add(std::string_view key, int value, int amount) {
    const ProfileLimit* limit = Find(key);
    assert(limit && limit->value == ProfileValue::Number && "ProfileLimits::Add needs a number key of the profile");
    // Where asserts are compiled out, an unknown key or a text key gives `value` back unchanged.
    if (!limit || limit->value != ProfileValue::Number) return value;
    // In 64 bits the sum of two ints cannot wrap.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    // The clamp works at both ends: 999,990 plus 20 on "level" gives 1,000,000, and 100 plus -150
    // on "totalCoin" gives 0. Both limits are ints, so the cast back loses nothing.
    return static_cast<int>(std::clamp<std::int64_t>(sum, limit->low, limit->high));
}

}  // namespace game
