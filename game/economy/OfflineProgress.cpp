/*
 * Shows the stored last-login stamp and the time since it when the component starts, and replaces
 * the stamp with the profile's current time at quit. Start leaves the stamp as it found it. Both
 * directions go through DateTimeText, so the text one run writes can be parsed by the next.
 */
#include "game/economy/OfflineProgress.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/economy/OfflineHUD.h"
#include "game/profile/DateTimeText.h"
#include "game/session/GameSession.h"

namespace game {

void OfflineProgress::Awake() { world().DontDestroyOnLoad(&gameObject()); }

void OfflineProgress::Start() {
    const Profile& profile = Session(*this).profile;
    const std::string stored = profile.LastLogin();
    if (engine::Text* last = sonKayit.Get()) last->text = stored;
    const auto then = DateTimeText::Parse(stored);
    // A stamp that does not parse counts as zero seconds away.
    const auto away =
        then ? std::chrono::duration_cast<std::chrono::seconds>(profile.Now() - *then) : std::chrono::seconds(0);
    if (engine::Text* shown = denemeText.Get()) shown->text = TimeAwayText(away);
}

void OfflineProgress::OnApplicationQuit() {
    // With no launch screen to ask, the stamp is written.
    if (const OfflineHUD* screen = launchScreen.Get(); screen && screen->PayoutPending()) return;
    Profile& profile = Session(*this).profile;
    profile.SetLastLogin(DateTimeText::Format(profile.Now()));
}

std::string OfflineProgress::TimeAwayText(std::chrono::seconds away) {
    const long long total = std::max<long long>(away.count(), 0);
    // For example, 90061 seconds give 1 day, 1 hour, 1 minute and 1 second.
    const long long days = total / 86400;
    const long long hours = total / 3600 % 24;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    return std::to_string(days) + " Days " + std::to_string(hours) + " Hours " + std::to_string(minutes) + " Minutes " +
           std::to_string(seconds) + " Second Ago";
}

}  // namespace game
