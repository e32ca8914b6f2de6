#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/HouseAdPresenter.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The local advertising service's adverts in a window, drawn by our own UI on a canvas above
// every screen: a full-screen house advert with a countdown ring and a close button, and a
// banner strip along the bottom edge. A rewarded advert pays when its countdown runs out; the
// close button skips it. The countdown runs in real time, so it also runs while the race is
// frozen for the advert. The object survives scene loads, like the service behind it.
class HouseAdScreen final : public engine::Component, public HouseAdPresenter {
public:
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    // The banner strip's height in canvas units (the screens' 1242-wide reference): 54 points of
    // a phone's 160-dpi baseline. Every screen keeps what a player needs above it.
    static constexpr float kBannerHeight = 170.0f;
    // What a screen leaves between the banner and its lowest control.
    static constexpr float kBannerClearance = 20.0f;

    // Builds the canvas, the advert and the banner, all hidden.
    static HouseAdScreen& Build(engine::World& world);

    void Present(Kind kind, std::function<void(PBRewardedAdResult)> closed) override;
    void SetBannerVisible(bool visible) override;
    void Update() override;

    // The close button (skip).
    void CloseButtonHandleEvent();

    [[nodiscard]] bool Showing() const { return static_cast<bool>(closed_); }
    [[nodiscard]] float SecondsLeft() const { return secondsLeft_; }

    engine::Ref<engine::GameObject> advert;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Image> countdownRing;

private:
    void Close(PBRewardedAdResult result);
    void ShowSecondsLeft();

    std::function<void(PBRewardedAdResult)> closed_;
    float secondsLeft_ = 0.0f;
    float seconds_ = 0.0f;
    Kind kind_ = Kind::Interstitial;
};

}  // namespace game
