#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class OfflineHUD;

// Shows when the game was last closed and how long ago, and records the time the application
// quits so the next launch pays from there. It lives for the whole run. A quit while the
// launch screen's payout still waits for its claim records nothing: the coins stay owed.
class OfflineProgress : public engine::Component {
public:
    // The stored LastLogin, as stored.
    engine::Ref<engine::Text> sonKayit;  // "last record"
    // "{days} Days {hours} Hours {minutes} Minutes {seconds} Second Ago".
    engine::Ref<engine::Text> denemeText;  // "trial text"
    engine::Ref<OfflineHUD> launchScreen;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    // The time away as the second text shows it; a negative span (a clock set back) reads as 0.
    [[nodiscard]] static std::string TimeAwayText(std::chrono::seconds away);
};

}  // namespace game
