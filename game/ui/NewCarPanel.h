#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"
#include "game/economy/RewardedAds.h"

namespace game {

// The offer of a car the player does not own, in front of the result panel after certain won
// races. Claimed by watching a rewarded advert, the car becomes the player's from the next
// race on and a way on appears; declining (possible 1.25 s after the panel opens) or the way
// on closes it, and the result panel with the race's prize opens behind.
class NewCarPanel : public engine::Component, public AdScreens {
public:
    // Children of the panel: shown while the car is on offer; shown once it is claimed.
    std::vector<engine::Ref<engine::GameObject>> offerParts;
    std::vector<engine::Ref<engine::GameObject>> claimedParts;
    engine::Ref<engine::Text> title;
    // The offered car's picture, painted in the car's colour.
    engine::Ref<engine::Image> newCarPanelIcon;
    engine::Ref<engine::GameObject> newCarPanelClaim;
    engine::Ref<engine::GameObject> newCarPanelNoTh;
    // The way on after a claim.
    engine::Ref<engine::GameObject> continueButton;
    int newCarIndex = 0;

    // Where the claim's advert comes from; unset, the session's ad manager.
    RewardedAds* ads = nullptr;
    // The panel closed (declined or claimed and left): the result panel may open.
    std::function<void()> onClosed;

    void NewCarPanelOpener(int index);
    void NewCarClaimHandleEvent();
    void NewCarClaimRewardTrigger() override;
    void NewCarPanelNoThanks();
    void NewCarPanelCloser();

    // The decline button's or, after a claim, the way on's centre in window pixels while it can
    // be pressed.
    [[nodiscard]] std::optional<glm::vec2> WayOnScreenPoint() const;

private:
    engine::Routine ContinueDelay();
    void Close();
};

}  // namespace game
