/*
 * Settles the player's time away when the launch screen starts: the earning mode goes into the
 * profile, then the payout is computed from the stored login and the current time. With nothing to
 * pay, the visit is stamped and the next scene loads. Otherwise pending_ holds the screen on the
 * panel until the claim banks the coins and moves on.
 */
#include "game/economy/OfflineHUD.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/profile/DateTimeText.h"
#include "game/economy/ProfileExchange.h"
#include "game/profile/ProfileLimits.h"
#include "game/session/GameSession.h"

namespace game {

void OfflineHUD::Start() {
    GameSession& session = Session(*this);
    // The car reads the same switch with the same default, so both scenes agree on the mode.
    session.profile.SetOfflineOrCooler(session.tuning.GetBool("engineBombActive", false) ? 1 : 0);
    if (engine::Text* level = levelText.Get()) level->text = "LEVEL " + std::to_string(session.profile.Level());
    if (engine::Text* coins = coinText.Get()) coins->text = std::to_string(session.profile.TotalCoin());
    // Must come after SetOfflineOrCooler, since it reads the mode back from the profile.
    OfflineEarningControl();
}

void OfflineHUD::OfflineEarningControl() {
    GameSession& session = Session(*this);
    Profile& profile = session.profile;
    const Profile::TimePoint now = profile.Now();
    OfflineEarnings::Input input;
    // Input::lastLogin is only a view, so this string must outlive the Compute call.
    const std::string lastLogin = profile.LastLogin();
    input.lastLogin = lastLogin;
    input.now = now;
    input.offlineEarningUpgrade = profile.OfflineEarningUpgrade();
    input.offlineOrCooler = profile.OfflineOrCooler();
    input.maxHoursAway =
        session.tuning.GetFloat("offlineEarningMaxHours", static_cast<float>(OfflineEarnings::kDefaultMaxHoursAway));
    earnings_ = OfflineEarnings::Compute(input);
    kazanilanPara = earnings_.kazanilanPara;
    engine::Log::Debug("KAZANILAN PARA: " + std::to_string(kazanilanPara));
    engine::Log::Debug("TOTAL HOURS: " + std::to_string(earnings_.hoursAway));

    // Uses the same `now` as the payout, so time spent on the panel counts towards the next
    // absence.
    visitText_ = DateTimeText::Format(now);
    if (!earnings_.offered) {
        // Nothing to bank: the time away is spent.
        profile.SetLastLogin(visitText_);
        MoveOn();
        return;
    }
    pending_ = true;
    if (engine::GameObject* panel = offlineEarningPanel.Get()) panel->SetActive(true);
    if (engine::Text* gain = offlineGainText.Get()) gain->text = std::to_string(earnings_.coins);
}

void OfflineHUD::HandleEventOfflineEarningClaimButton() {
    if (!pending_) return;
    // Cleared before banking, so a second press cannot pay again.
    pending_ = false;
    Profile& profile = Session(*this).profile;
    BankOfflineEarnings(profile, ProfileLimits::Add("totalCoin", profile.TotalCoin(), earnings_.coins), visitText_);
    if (engine::Text* coins = coinText.Get()) coins->text = std::to_string(profile.TotalCoin());
    MoveOn();
}

void OfflineHUD::MoveOn() {
    engine::SceneManager& scenes = world().Scenes();
    // Relies on the race scene directly following this one in the scene order.
    scenes.LoadScene(scenes.ActiveSceneIndex() + 1);
}

}  // namespace game
