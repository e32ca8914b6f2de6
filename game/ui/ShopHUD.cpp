/*
 * Runs the car shop's panel: page switching, the paid random unlock, the coin advert and the
 * balance text. A press on the unlock button stores the purchase in the profile first; the Lottery
 * routine then only flashes tiles, and EndLottery opens the winner's tile, whether the flash ran
 * out or OnDisable cut it short. UpdateBuyButton depends on both the lottery's running state and
 * the stored balance, so it is called after either has changed. The turntable is held apart from
 * the panel, so OnEnable, OnDisable and OnDestroy carry the panel's state over to it.
 */
#include "game/ui/ShopHUD.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/RewardedAdsRoad.h"
#include "game/ui/ShopItem.h"
#include "game/economy/ProfileExchange.h"
#include "game/profile/ProfileLimits.h"
#include "game/session/GameSession.h"
#include "game/ui/Widgets.h"

// Sections: start and pages · lottery · coin advert · balance.

namespace game {
namespace {

const engine::Color kFlash{0.0f, 1.0f, 0.0f, 1.0f};
// Each tile in the draw's order is lit for 0.1 s and dark for 0.1 s on every pass, so an order of
// four cars takes 3 x 4 x 0.2 = 2.4 s.
constexpr int kFlashPasses = 3;
constexpr float kFlashSeconds = 0.1f;
constexpr int kFlashVibrationMs = 80;

void SetInteractable(const engine::Ref<engine::GameObject>& object, bool interactable) {
    engine::GameObject* o = object.Get();
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) button->SetInteractable(interactable);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// --- start and pages ---

int ShopHUD::RandomCarCost(const RemoteConfig& tuning) { return tuning.GetInt("shopRandomCarCost", 1000); }

// Both amounts are read once, here. The price has to be in rareCost before UpdateBuyButton runs,
// because the button's state is worked out from it.
void ShopHUD::Start() {
    const GameSession& session = Session(*this);
    rareCost = RandomCarCost(session.tuning);
    watchAdGainCash = session.tuning.GetInt("shopRewardMoney", 100);
    if (engine::Text* t = cashText.Get()) t->text = std::to_string(session.profile.TotalCoin());
    if (engine::Text* t = rareCostText.Get()) t->text = std::to_string(rareCost);
    if (engine::Text* t = watchAdGainCashText.Get()) t->text = "+" + std::to_string(watchAdGainCash);
    FillCandidates();
    UpdateBuyButton();
}

void ShopHUD::OnEnable() { SetActive(platform, true); }

void ShopHUD::OnDisable() {
    // Going with the scene, the tiles go too; the profile already holds the draw.
    if (gameObject().IsDestroyPending()) return;
    SetActive(platform, false);
    if (lottery_.Running()) EndLottery(drawnWinner_);
}

void ShopHUD::OnDestroy() {
    if (engine::GameObject* table = platform.Get(); table && !table->IsDestroyPending()) world().Destroy(table);
}

void ShopHUD::Open() {
    gameObject().SetActive(true);
    GameSession& session = Session(*this);
    SelectCategory(session.profile.SelectedCategoryPage() == 1 ? 1 : 0);
    // Selecting the saved car again brings its preview back if the last visit ended on a locked
    // car. Any saved page other than 1 opens page 0.
    if (ShopItem* tile = TileOf(session.profile.SelectedCarIndex())) tile->SelectTheItem();
    FillCandidates();
    UpdateBuyButton();
    CashTextAnimate();
    session.analytics.Event("user_shop_open", session.profile.Level());
}

void ShopHUD::ShopPanelCloserHandleEvent() {
    gameObject().SetActive(false);
    // A locked boss car viewed last leaves the shared skin black. It is whitened before onClosed,
    // so that a boss car built from then on does not wear the silhouette.
    if (bossSkinMaterial) bossSkinMaterial->SetColor(engine::Material::kColor, engine::Color::white);
    if (onClosed) onClosed();
}

void ShopHUD::SelectCategory(int catIndex) {
    if (catIndex != 0 && catIndex != 1) return;
    const bool epic = catIndex == 1;
    SetActive(epicPanel, epic);
    SetActive(rarePanel, !epic);
    if (engine::Image* tab = rareButton.Get()) {
        tab->color = epic ? passiveColor : selectedColor;
        // The tab of the open page is switched off and the other one on, so a press always changes
        // the page.
        if (auto* b = tab->GetComponent<engine::Button>()) b->SetInteractable(epic);
    }
    if (engine::Image* tab = epicButton.Get()) {
        tab->color = epic ? selectedColor : passiveColor;
        if (auto* b = tab->GetComponent<engine::Button>()) b->SetInteractable(!epic);
    }
}

void ShopHUD::ShowOnlyPreviewOf(const ShopItem& item) {
    for (const engine::Ref<ShopItem>& tile : shopItems) {
        ShopItem* t = tile.Get();
        if (!t) continue;
        if (engine::GameObject* mesh = t->carMesh.Get()) mesh->SetActive(t == &item);
        // Every tile is repainted, not just the shown one: the selection may have moved, and the
        // tile that lost it must drop its white frame.
        t->StartingProperties();
    }
}

ShopItem* ShopHUD::TileOf(int carIndex) const {
    for (const engine::Ref<ShopItem>& tile : shopItems) {
        if (ShopItem* t = tile.Get(); t && t->index == carIndex) return t;
    }
    return nullptr;
}

// --- lottery ---

void ShopHUD::FillCandidates() {
    // Rebuilt from the profile each time. The draw itself works from the owned cars and not from
    // this list, so a car without a tile is missing here but can still be drawn.
    tempShopList.clear();
    const CarsOwned owned = CarsOwnedBy(Session(*this).profile);
    for (int car : CarLottery::Candidates(owned)) {
        if (ShopItem* tile = TileOf(car)) tempShopList.emplace_back(tile);
    }
}

void ShopHUD::UpdateBuyButton() {
    const Profile& profile = Session(*this).profile;
    // The running check is needed because the price is taken before the flash: with 2500 coins and
    // a price of 1000, the remaining 1500 would allow a second draw while the first is still
    // flashing.
    const bool can = !lottery_.Running() && CarLottery::CanBuy(CarsOwnedBy(profile), profile.TotalCoin(), rareCost);
    SetInteractable(rareRandomBuyButton, can);
}

void ShopHUD::RandomItemUnlocker() {
    FillCandidates();
    GameSession& session = Session(*this);
    const int coins = session.profile.TotalCoin();
    const auto draw = lottery_.Start(CarsOwnedBy(session.profile), coins, rareCost,
                                     [](int lo, int hi) { return engine::Random::Range(lo, hi); });
    if (!draw) {
        UpdateBuyButton();
        return;
    }
    // Paid for, won and chosen in one store transaction: a quit during the flash loses nothing.
    BuyCar(session.profile, coins - rareCost, draw->winner);
    session.analytics.Event("user_shop_newCarUnlock", session.profile.Level());
    CashTextAnimate();
    if (onCoinsChanged) onCoinsChanged();
    UpdateBuyButton();
    // Kept outside the routine so that OnDisable can finish the lottery with the right car.
    drawnWinner_ = draw->winner;
    StartRoutine(Lottery(*draw));
}

// The draw is taken by value: the coroutine outlives the caller's local draw, and a reference
// would dangle after the first wait.
engine::Routine ShopHUD::Lottery(CarLottery::Draw draw) {
    for (int pass = 0; pass < kFlashPasses; ++pass) {
        for (int car : draw.order) {
            Session(*this).haptics.Vibrate(kFlashVibrationMs);
            const engine::Ref<ShopItem> tile(TileOf(car));
            if (tile && tile->background) tile->background->color = kFlash;
            co_await engine::WaitForSeconds(kFlashSeconds);
            if (tile && tile->background) tile->background->color = passiveColor;
            co_await engine::WaitForSeconds(kFlashSeconds);
        }
    }
    EndLottery(draw.winner);
    // Reached only when the flash runs to its end; after a close, onClosed makes the pre-race
    // screen take the car instead.
    if (onCarChanged) onCarChanged();
    for (const auto& confetti : confettis) {
        if (engine::ParticleSystem* c = confetti.Get()) c->Play();
    }
}

void ShopHUD::EndLottery(int winner) {
    for (const engine::Ref<ShopItem>& tile : shopItems) {
        if (ShopItem* t = tile.Get(); t && t->background) t->background->color = passiveColor;
    }
    if (ShopItem* tile = TileOf(winner)) {
        tile->isLocked = false;
        tile->SelectTheItem();
    }
    // Must come before UpdateBuyButton, which keeps the button off while the lottery is running.
    lottery_.Finish();
    drawnWinner_ = -1;
    FillCandidates();
    UpdateBuyButton();
}

// --- coin advert ---

void ShopHUD::WatchAdHandleEvent() {
    GameSession& session = Session(*this);
    RewardedAdsRoad adverts(*this, ads, AdScreensRef::Of(*this));
    (*adverts).ShowRewarded(RewardedAdsType::SHOP_MONEY, [self = engine::Ref<ShopHUD>(this)] {
        // The shop may be gone by the time the advert pays out, hence the weak reference instead
        // of a plain pointer.
        if (ShopHUD* shop = self.Get()) shop->WatchAdRewardTrigger();
    });
    // The name keeps "+100" whatever the reward is set to: reports compare it over time.
    session.analytics.Event("user_collect_ads_+100", session.profile.Level());
}

void ShopHUD::WatchAdRewardTrigger() {
    Profile& profile = Session(*this).profile;
    profile.SetTotalCoin(ProfileLimits::Add("totalCoin", profile.TotalCoin(), watchAdGainCash));
    CashTextAnimate();
    if (onCoinsChanged) onCoinsChanged();
    // The reward can reach the price: 950 coins plus 100 covers a price of 1000, so the button is
    // checked again.
    UpdateBuyButton();
}

// --- balance ---

void ShopHUD::CashTextAnimate() {
    // Counts to the balance stored at the time of the call, so callers write the profile first.
    if (engine::Text* cash = cashText.Get()) widgets::PulseAndCount(*cash, Session(*this).profile.TotalCoin());
}

}  // namespace game
