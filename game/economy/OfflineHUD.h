#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/OfflineEarnings.h"

namespace game {

// The launch screen: shows the level and the balance, works out what the time away earned and
// either offers it on a panel with a claim button or moves straight on to the race scene.
// The visit is recorded when the payout is banked (in the same store transaction), or at once
// when there is nothing to pay, so quitting on the panel loses nothing.
class OfflineHUD : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> offlineGainText;
    engine::Ref<engine::GameObject> offlineEarningPanel;
    // The claim button on the panel.
    engine::Ref<engine::GameObject> claimButton;
    // Coins earned offline as computed, fractional.
    double kazanilanPara = 0.0;  // "money earned"

    void Start() override;

    void OfflineEarningControl();
    void HandleEventOfflineEarningClaimButton();

    // Whether the panel waits for its claim.
    [[nodiscard]] bool PayoutPending() const { return pending_; }

private:
    void MoveOn();

    OfflineEarnings earnings_;
    // The moment the payout was worked out: the visit it closes.
    std::string visitText_;
    bool pending_ = false;
};

}  // namespace game
