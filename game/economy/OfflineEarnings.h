#pragma once

#include <chrono>
#include <string_view>

namespace game {

// Coins for the time the game was closed, worked out on the launch screen.
struct OfflineEarnings {
    using TimePoint = std::chrono::system_clock::time_point;

    // Longest time away that pays, in hours (tuning "offlineEarningMaxHours"): a clock moved
    // a year ahead pays one day.
    static constexpr double kDefaultMaxHoursAway = 24.0;

    struct Input {
        // The profile's LastLogin as stored; text that cannot be read counts as no time away.
        std::string_view lastLogin;
        TimePoint now;
        int offlineEarningUpgrade = 0;
        // The profile's OfflineOrCooler: only offline-earning mode (0) pays.
        int offlineOrCooler = 0;
        double maxHoursAway = kDefaultMaxHoursAway;
    };

    // Hours between the stamp and now as the clock says; negative when it was set back.
    double hoursAway = 0.0;
    // Hours that pay: hoursAway within 0 and the cap.
    double hoursPaid = 0.0;
    // hoursPaid × the hourly rate, before the whole coins are taken.
    double kazanilanPara = 0.0;  // "money earned"
    int coins = 0;
    // Whether the payout panel opens: at least one whole coin in offline-earning mode.
    bool offered = false;

    [[nodiscard]] static OfflineEarnings Compute(const Input& input);
};

}  // namespace game
