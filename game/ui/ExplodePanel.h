#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"

namespace game {

struct RaceEvent;
class Timer;

// The explosion panel: after the engine has blown up and the wreck has come to a stop, a short
// countdown during which a rewarded video continues the same race from where the car stands;
// once it has run out, a try-again button gives the race up and reloads the scene. It opens
// from the race's events and reads the car's countdown timer every frame.
class ExplodePanel : public engine::Component, public AdScreens {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // The wreck froze: hides the in-race nitro offer, opens the panel with its countdown full.
    void ExplodedPanelOpener();
    // While the panel's countdown is on: the bar and the seconds; at 0.2 s left (or as soon as
    // the countdown is found over, after a long frame or with a length of 0 or less) the
    // try-again button fades in, once.
    void ExplodeCountdownStep(Timer& countdown);
    void ExplodePanelRewardedButtonHandleEvent();
    // A watched continue: the same race goes on from where the car stands.
    void ExplodePanelRewardedTrigger() override;
    // A skipped or failed continue gives the race up at once.
    void ExplodedPanelOpenerAfterSkippedAds() override;
    void ExplodePanelTryAgainButtonHandleEvent();

    // The buttons in window pixels while they show.
    [[nodiscard]] std::optional<glm::vec2> ExplodeTryAgainScreenPoint() const;
    [[nodiscard]] std::optional<glm::vec2> ExplodeContinueScreenPoint() const;

    engine::Ref<engine::GameObject> explodePanel;
    engine::Ref<engine::GameObject> explodeContinueButton;
    // Fill 1 = the whole countdown left.
    engine::Ref<engine::Image> explodeTimeProgress;
    engine::Ref<engine::Text> explodeTimeProgressText;
    // Its first child is a text that fades in.
    engine::Ref<engine::GameObject> explodeTryAgainButton;

private:
    void OnRaceEvent(const RaceEvent& event);
    void EndExplodeCountdown(Timer& countdown);
    engine::Routine DelayerForIns();
    bool explodeCountdownEnded_ = false;
    // Try again was pressed: the race is given up and the scene about to reload.
    bool givenUp_ = false;
};

}  // namespace game
