#include "game/ui/NewCarPanel.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTextureSource.h"
#include "game/economy/RewardedAdsRoad.h"
#include "game/economy/ProfileExchange.h"
#include "game/publisher/Params.h"
#include "game/session/GameSession.h"
#include "game/ui/Widgets.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/CarPortrait.h"

namespace game {
namespace {

// The picture's size in pixels, as wide as the stage shows it on a big phone.
constexpr glm::ivec2 kPortraitPixels{720, 360};

constexpr int kOpenVibrationMs = 100;
constexpr float kDeclineAfterSeconds = 1.25f;
constexpr float kTitlePulseScale = 1.25f;
constexpr float kTitlePulseSeconds = 0.5f;
// An even count, so the yoyo leaves the title at the scale it started from.
constexpr int kTitlePulseLoops = 16;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void NewCarPanel::NewCarPanelOpener(int index) {
    Session(*this).haptics.Vibrate(kOpenVibrationMs);
    gameObject().SetActive(true);
    SetActive(newCarPanelNoTh, false);
    const std::vector<CarSettings>& cars = CarContent::Cars();
    // The portrait only changes what is drawn, and painting it costs as much as a second of
    // racing: a world no one sees goes without.
    engine::Image* icon = world().Unseen() ? nullptr : newCarPanelIcon.Get();
    if (icon && index >= 0 && index < static_cast<int>(cars.size())) {
        // The car on offer itself, painted from its look; the glyph stays as the fallback.
        icon->texture = std::make_shared<engine::RenderTextureSource>(
            CarPortrait::Texture(cars[static_cast<size_t>(index)], kPortraitPixels));
        icon->color = engine::Color::white;
    }
    newCarIndex = index;
    StartRoutine(ContinueDelay());
}

engine::Routine NewCarPanel::ContinueDelay() {
    co_await engine::WaitForSeconds(kDeclineAfterSeconds);
    SetActive(newCarPanelNoTh, true);
}

void NewCarPanel::NewCarClaimHandleEvent() {
    RewardedAdsRoad adverts(*this, ads, AdScreensRef::Of(*this));
    (*adverts).ShowRewarded(RewardedAdsType::GET_CAR, [self = engine::Ref<NewCarPanel>(this)] {
        // The panel may be gone when the advert reports back, so the callback resolves a Ref
        // instead of holding a bare this.
        if (NewCarPanel* panel = self.Get()) panel->NewCarClaimRewardTrigger();
    });
}

void NewCarPanel::NewCarClaimRewardTrigger() {
    // Owned and selected in one write: the car is never owned without being the one driven.
    GameSession& session = Session(*this);
    BuyCar(session.profile, session.profile.TotalCoin(), newCarIndex);
    if (engine::Text* t = title.Get()) {
        t->text = "NEW CAR!";
        engine::Tweens::Scale(t->transform(), glm::vec3(kTitlePulseScale, kTitlePulseScale, 1.0f), kTitlePulseSeconds)
            .SetLoops(kTitlePulseLoops, engine::LoopType::Yoyo);
    }
    for (const auto& part : offerParts) SetActive(part, false);
    for (const auto& part : claimedParts) SetActive(part, true);
    // The decline has no meaning once the car is won.
    SetActive(newCarPanelNoTh, false);
    if (engine::GameObject* claim = newCarPanelClaim.Get()) {
        if (auto* button = claim->GetComponent<engine::Button>()) button->SetInteractable(false);
    }
    session.analytics.Event("user_claimed_car", session.profile.Level(),
                            Params::New().Set("claimedCarIndex", "car" + std::to_string(newCarIndex)));
}

void NewCarPanel::NewCarPanelNoThanks() {
    // Closing comes first, so onClosed has already run when the event is sent.
    Close();
    Session(*this).analytics.Event("user_declined_car", Session(*this).profile.Level());
}

void NewCarPanel::NewCarPanelCloser() { Close(); }

void NewCarPanel::Close() {
    gameObject().SetActive(false);
    // Calling an empty std::function throws, hence the test. The panel is already inactive when
    // the callback runs.
    if (onClosed) onClosed();
}

std::optional<glm::vec2> NewCarPanel::WayOnScreenPoint() const {
    if (auto point = widgets::PressPoint(continueButton.Get())) return point;
    return widgets::PressPoint(newCarPanelNoTh.Get());
}

}  // namespace game
