/*
 * Turns the stored login stamp and the current time into whole coins: hours away, clamped to the
 * cap, times the hourly rate of the upgrade level.
 */
#include "game/economy/OfflineEarnings.h"

#include <algorithm>
#include <cmath>

#include "game/economy/UpgradeButton.h"
#include "game/profile/DateTimeText.h"

namespace game {

OfflineEarnings OfflineEarnings::Compute(const Input& input) {
    OfflineEarnings earnings;
    if (const auto last = DateTimeText::Parse(input.lastLogin)) {
        const std::chrono::duration<double, std::ratio<3600>> away = input.now - *last;
        earnings.hoursAway = away.count();
    }
    // A negative or absurd cap (bad tuning) pays nothing rather than everything.
    const double cap = std::isfinite(input.maxHoursAway) ? std::max(input.maxHoursAway, 0.0) : 0.0;
    earnings.hoursPaid = std::clamp(earnings.hoursAway, 0.0, cap);
    // At upgrade level 2 the rate is 4 (3 × 1.35, truncated), so 2.5 paid hours give 10 coins.
    earnings.kazanilanPara = earnings.hoursPaid * OfflineHourlyRate(input.offlineEarningUpgrade);
    earnings.coins = static_cast<int>(std::floor(earnings.kazanilanPara));
    earnings.offered = earnings.coins >= 1 && input.offlineOrCooler == 0;
    // Outside offline-earning mode the coins are cleared, while kazanilanPara keeps the computed
    // amount.
    if (!earnings.offered) earnings.coins = 0;
    return earnings;
}

}  // namespace game
