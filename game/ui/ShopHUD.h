#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"
#include "game/economy/CarLottery.h"
#include "game/economy/RewardedAds.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class RemoteConfig;
class ShopItem;

// The car shop: a full-screen panel over the pre-race screen with the twelve cars as tiles on
// two pages (rare: the shop's cars 0..5, epic: the boss cars 6..11) and the car last tapped
// turning on a turntable. Owned cars are chosen by a tap. The random-unlock button buys one
// of the locked shop cars by a lottery; the advert button pays coins. Closing rebuilds the
// player's car from the profile and puts the boss skin back to white. The turntable and its
// previews stand in the world, not on the canvas: the shop shows them while it is open and
// hides them whenever it goes (its X, Escape, anything that deactivates it), and takes them
// with it when it is destroyed, so no preview is left on the start line.
class ShopHUD : public engine::Component, public AdScreens {
public:
    engine::Ref<engine::GameObject> rarePanel;
    engine::Ref<engine::GameObject> epicPanel;
    engine::Ref<engine::Image> rareButton;
    engine::Ref<engine::Image> epicButton;
    engine::Ref<engine::GameObject> rareRandomBuyButton;
    // The X that closes the shop.
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> rareCostText;
    engine::Ref<engine::Text> watchAdGainCashText;
    // Tuning "shopRandomCarCost" and "shopRewardMoney", read at start.
    int rareCost = 1000;
    int watchAdGainCash = 100;
    engine::Color selectedColor = engine::Color::white;
    // The other tab's colour, and the colour a tile's background keeps after the flash.
    engine::Color passiveColor{1.0f, 1.0f, 1.0f, 0.2f};
    // Shared by the boss cars; the preview tints it, closing the shop sets it back to white.
    std::shared_ptr<engine::Material> bossSkinMaterial;
    std::vector<engine::Ref<ShopItem>> shopItems;
    // The lottery's candidates as last counted.
    std::vector<engine::Ref<ShopItem>> tempShopList;
    std::vector<engine::Ref<engine::ParticleSystem>> confettis;
    // The turntable in the world with every tile's preview on it.
    engine::Ref<engine::GameObject> platform;

    // Where the coin advert comes from; unset, the session's ad manager.
    RewardedAds* ads = nullptr;
    // The balance changed (the pre-race screen's counter shows it too).
    std::function<void()> onCoinsChanged;
    // The player's car must be rebuilt from the profile (a car was won).
    std::function<void()> onCarChanged;
    // The shop was closed: the pre-race screen comes back and takes the car chosen.
    std::function<void()> onClosed;

    // The price of a random unlock before the shop has started and read it into `rareCost`.
    [[nodiscard]] static int RandomCarCost(const RemoteConfig& tuning);

    void Start() override;
    void OnEnable() override;
    // A close mid-flash ends the lottery at once: the car was paid for and chosen at the press,
    // so the tile opens now and the next visit can draw again.
    void OnDisable() override;
    void OnDestroy() override;

    // Shown by the pre-race screen's shop button.
    void Open();
    void ShopPanelCloserHandleEvent();
    void SelectCategory(int catIndex);
    void RandomItemUnlocker();
    void WatchAdHandleEvent();
    void WatchAdRewardTrigger();
    // The ad manager's name for it.
    void ShopWatchAdRewardTrigger() override { WatchAdRewardTrigger(); }
    void CashTextAnimate();

    // Hides every tile's preview but this one's.
    void ShowOnlyPreviewOf(const ShopItem& item);
    [[nodiscard]] bool LotteryRunning() const { return lottery_.Running(); }

private:
    void FillCandidates();
    void UpdateBuyButton();
    engine::Routine Lottery(CarLottery::Draw draw);
    // Opens the winner's tile and lets the button draw again.
    void EndLottery(int winner);
    [[nodiscard]] ShopItem* TileOf(int carIndex) const;

    CarLottery lottery_;
    // The car the running flash ends on.
    int drawnWinner_ = -1;
};

}  // namespace game
