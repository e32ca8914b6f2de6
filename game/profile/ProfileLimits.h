#pragma once

#include <chrono>
#include <climits>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

enum class ProfileValue { Number, Text, TimeStamp };

// What each profile key may hold, read from the range columns of ProfileKeys.h. A number lies in [low, high]; a text is at most `high` bytes
// long; a time stamp is one DateTimeText reads back. Values outside come from a hand-edited or
// damaged file, or from an older build's overflow; the game never races them.
struct ProfileLimit {
    std::string_view key;
    ProfileValue value;
    int low;
    int high;
    // What a value of the wrong kind (or an unreadable time stamp) becomes; a text's is made
    // from the moment of the repair.
    int numberFallback;
    std::string (*textFallback)(std::chrono::system_clock::time_point now);
};

class ProfileLimits {
public:
    // No coin cap is given to the balance, so it may hold every non-negative int.
    static constexpr int kMaxCoins = INT_MAX;
    // Far past any level a player reaches, and small enough that level arithmetic never wraps.
    static constexpr int kMaxLevel = 1'000'000;

    // Every profile key but the per-car ownership keys, in the profile's own order.
    [[nodiscard]] static std::span<const ProfileLimit> All();
    // "carLocked_" + index: 0 or 1.
    [[nodiscard]] static const ProfileLimit& CarLocked();
    // The limit of `key` (ownership keys included); nullptr for a key the profile does not have.
    [[nodiscard]] static const ProfileLimit* Find(std::string_view key);

    // Brings every stored value inside its limit: the nearest sound value for a number, a too
    // long text cut at its limit, the fallback for a value of the wrong kind. Each repair writes the value back and says so in
    // one warning line naming key, value and limit. Absent keys stay absent. Returns the
    // number of keys repaired. `now` is the profile's clock (Profile::Now).
    static int Repair(engine::KeyValueStore& store,
                      std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // value + amount for a number key, saturating at its limit instead of overflowing:
    // a payout that would pass the coin cap leaves the balance at the cap.
    [[nodiscard]] static int Add(std::string_view key, int value, int amount);
};

}  // namespace game
