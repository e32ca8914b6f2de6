#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdScreens.h"
#include "game/ui/NitroGauge.h"

namespace game {

struct RaceEvent;

// Nitro in its three forms: the finish nitro (after a win the game drops into slow motion and
// the player taps a gauge whose value sets the push that follows), the launch nitro offered on
// the pre-race screen and the in-race nitro offered some seconds into the race, both for a
// rewarded video. The finish nitro's tap panel is the readouts' `nitroPanel`.
class NitroScreen : public engine::Component, public AdScreens {
public:
    void Awake() override;
    void Start() override;

    // After a win: 0.11 s, then the slow motion and the tap panel.
    engine::Routine NitroPanelRoutine();
    void NitroPanelAndSlowMotionOpen();
    // Time scale from 0.001 back to 1 over `duration` seconds of the very time it scales; the
    // fixed step is taken from the time scale at its start and kept. The push follows the gauge.
    void SlowMotion(float duration);
    void NitroTapTapTap();
    void NitroLaunchAdsHandleEvent();
    void NitroLaunchAdsRewardTrigger() override;
    void NitroGameplayAdsHandleEvent();
    void NitroGameplayAdsRewardTrigger() override;
    // The car moved off the line with the launch nitro on: its time starts now.
    void NitroCloserDelayStarter();
    // Flames and motion blur for the car's nitroTimerLocal, then off. Each reward runs its own;
    // only the latest switches the nitro off, so a second reward is not cut short by the first.
    engine::Routine NitroCloserDelayer();
    // The in-race offer shows nitroActivateSecondLocal + 4 s after the start tap.
    void StartNitroCountdown();
    // The tap panel's middle in window pixels while it shows.
    [[nodiscard]] std::optional<glm::vec2> NitroTapScreenPoint() const;

    // The gauge's needle, turned about z.
    engine::Ref<engine::GameObject> nitroIbre;
    // The in-race offer.
    engine::Ref<engine::GameObject> gameplayNitroButton;
    NitroGauge nitroGauge;

private:
    void OnRaceEvent(const RaceEvent& event);
    [[nodiscard]] engine::GameObject* NitroPanel() const;
    unsigned nitroGeneration_ = 0;
    // The car has left the line: a launch nitro granted from now on starts its time at once.
    bool movedOff_ = false;
};

}  // namespace game
