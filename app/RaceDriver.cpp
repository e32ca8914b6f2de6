#include "app/RaceDriver.h"

#include "app/CarBuyer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/SmallCircle.h"
#include "game/economy/CarOwnership.h"
#include "game/economy/OfflineHUD.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/NewCarPanel.h"
#include "game/ui/Widgets.h"
#include "game/track/LevelManager.h"
#include "game/ui/ExplodePanel.h"
#include "game/ui/NitroScreen.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/ResultCard.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ShopHUD.h"
#include "game/ui/ShopItem.h"
#include "game/vehicle/EngineModel.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace app {
namespace {
// A player needs a moment after the tap before touching the lever.
constexpr int kFramesBeforeFirstGear = 20;
// Long enough for the slowest knob animation (two 0.06 s legs of the easy-tap path).
constexpr int kFramesBetweenShifts = 12;
// A swipe: this many pixels along each axis, in this many moves.
constexpr float kSwipePixels = 120.0f;
constexpr int kSwipeMoves = 6;
constexpr int kFramesReadingResult = 30;
// Seconds the late driver keeps the engine hot (raw ratio above 0.75) before it shifts: past
// the warning (1 s) and the default overheat countdown (3 s) with room to spare.
constexpr float kLateHotSeconds = 6.0f;
constexpr int kFramesPerNitroTap = 5;
// The bought button's flash (0.5 s) and the refresh after it, with a frame to spare.
constexpr int kFramesAfterPurchase = 36;

// Frames from the decision to the engaged gear: the drag gesture's press, the move onto the
// neutral gate and the one onto the target (the tap modes take fewer, and come in a hair late).
constexpr float kShiftLatencyFrames = 3.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

RaceDriver::RaceDriver(Driver strategy, Buyer buyer, HumanShifter* human, std::optional<MovedShift> shiftAt)
    : strategy_(strategy), buyer_(buyer), human_(human), shiftAt_(shiftAt) {
    executionOrder_ = 100;
}

bool RaceDriver::WantsUpShift(Driver strategy, float smoothedRatio, float hotSeconds) {
    switch (strategy) {
        case Driver::Perfect: return smoothedRatio > 0.9f;
        case Driver::Early: return smoothedRatio > 0.35f;
        // Holds the red line, the needle bouncing, long enough for the engine to overheat.
        case Driver::Late: return smoothedRatio >= 0.99f && hotSeconds >= kLateHotSeconds;
        case Driver::Idle: return false;
        case Driver::Human: return false;  // it needs its own state: HumanWantsUpShift
        case Driver::Ideal: return false;  // it shifts by speed: IdealWantsUpShift
    }
    return false;
}

void RaceDriver::Update() {
    if (PressOfflineClaim()) return;
    if (PressResultButton()) return;
    if (AnswerExplodePanel()) return;
    if (TapNitro()) return;
    if (!tapped_) {
        if (ClosePrompt()) return;
        if (BuyUpgrades()) return;
        TapToPlay();
        return;
    }
    ++framesSinceTap_;
    if (!gestures_.empty()) {
        PlayNextGesture();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    game::Player* player = game::Race(*this).player.Get();
    if (!player || strategy_ == Driver::Idle || framesSinceTap_ < kFramesBeforeFirstGear) return;
    const game::GameState state = game::Race(*this).state;
    if (state != game::GameState::BeforeStart && state != game::GameState::Normal) return;
    const int gear = player->currentGear;
    if (gear == 0) {
        PlanShift(1);  // first gear while the lights count down (or to start the first level)
    } else if (state == game::GameState::Normal && gear < player->TopGear()) {
        bool shift = false;
        switch (strategy_) {
            case Driver::Human: shift = HumanWantsUpShift(player->oran); break;
            case Driver::Ideal: shift = IdealWantsUpShift(*player); break;
            default: shift = WantsUpShift(LearnedStrategy(), player->oran, player->fireWarning.fireTimer); break;
        }
        if (shift) PlanShift(gear + 1);
    }
}

bool RaceDriver::IdealWantsUpShift(const game::Player& player) const {
    const game::ShiftCoach* coach = player.GetComponent<game::ShiftCoach>();
    const game::ShiftModel* model = coach ? coach->Model() : nullptr;
    if (!model) return false;
    const int gear = player.currentGear;
    // The gear changes as the gesture's last event lands, a frame per event after this one.
    const float lead =
        model->Acceleration(gear, player.KMh) * kShiftLatencyFrames * kFrameSeconds * game::EngineModel::kMsToKmh;
    const bool moved = shiftAt_ && shiftAt_->gear == gear;
    return player.KMh >= (moved ? shiftAt_->kmh : model->IdealShiftKmh(gear)) - lead;
}

bool RaceDriver::HumanWantsUpShift(float needle) {
    if (!human_) return false;
    if (!humanTarget_) humanTarget_ = human_->NextTarget();
    if (!humanReactionLeft_) {
        if (needle < *humanTarget_) return false;
        humanReactionLeft_ = human_->NextReactionSeconds();
    }
    *humanReactionLeft_ -= engine::Time::deltaTime();
    if (*humanReactionLeft_ > 0.0f) return false;
    humanTarget_.reset();
    humanReactionLeft_.reset();
    return true;
}

bool RaceDriver::PressResultButton() {
    const game::RaceContext& race = game::Race(*this);
    // A new-car offer stands in front of the result card: after a moment the player turns it
    // down (the claim is an advert he does not watch for it) and the card opens behind.
    if (const game::NewCarPanel* offer = race.newCarPanel.Get(); offer && offer->gameObject().ActiveInHierarchy()) {
        // A buyer claims a car faster than his own; the way on (or, when no advert played, the
        // decline) follows a moment later.
        const bool wanted = buyer_ != Buyer::None && !claimPressed_ &&
                            CarBuyer::TakesOffer(offer->newCarIndex, game::Session(*this).profile.SelectedCarIndex());
        if (const auto claim = wanted ? game::widgets::PressPoint(offer->newCarPanelClaim.Get()) : std::nullopt;
            claim && resultFrames_ + 1 >= kFramesReadingResult) {
            resultFrames_ = 0;
            claimPressed_ = true;
            if (auto* input = world().GetSubsystem<engine::Input>()) {
                input->PointerDown(*claim);
                input->PointerUp(*claim);
            }
            return true;
        }
        const auto decline = offer->WayOnScreenPoint();
        if (decline && ++resultFrames_ >= kFramesReadingResult) {
            resultFrames_ = 0;
            if (auto* input = world().GetSubsystem<engine::Input>()) {
                input->PointerDown(*decline);
                input->PointerUp(*decline);
            }
        }
        return true;
    }
    const game::ResultCard* card = game::Race(*this).resultCard.Get();
    const auto wayOn = card ? card->ResultButtonScreenPoint() : std::nullopt;
    if (!wayOn) {
        resultFrames_ = 0;
        offerPressed_ = false;
        return false;
    }
    auto press = [this](glm::vec2 at) {
        if (auto* input = world().GetSubsystem<engine::Input>()) {
            input->PointerDown(at);
            input->PointerUp(at);
        }
    };
    // A moment to read the result; after a win the triple prize is worth a video. When the
    // video pays, the panel locks and the next race loads; when it does not (none ready, closed
    // early, failed), the plain way on after another moment.
    ++resultFrames_;
    const bool tripleOffered = card->watchAdsButton && card->watchAdsButton->ActiveInHierarchy();
    if (resultFrames_ == kFramesReadingResult && tripleOffered && !offerPressed_) {
        if (const auto offer = card->OfferButtonScreenPoint()) {
            offerPressed_ = true;
            press(*offer);
            return true;
        }
        resultFrames_ = 0;
    }
    if (resultFrames_ == (offerPressed_ ? 2 : 1) * kFramesReadingResult) press(*wayOn);
    return true;
}

// After a blown engine: take the continue if a video is offered (nothing happens when none is
// ready), otherwise wait for the try-again button. A continued race is driven like the perfect
// driver would: nobody holds the red line twice.
bool RaceDriver::AnswerExplodePanel() {
    const game::RaceContext& race = game::Race(*this);
    const game::ExplodePanel* panel = race.explodePanel.Get();
    const game::Player* player = race.player.Get();
    if (!panel || !player || !player->Exploded()) {
        explodeFrames_ = 0;
        return false;
    }
    blownEngine_ = true;
    gestures_.clear();
    auto* input = world().GetSubsystem<engine::Input>();
    auto press = [input](const glm::vec2& point) {
        if (!input) return;
        input->PointerDown(point);
        input->PointerUp(point);
    };
    // A moment to read the panel once it is up, then the continue; the try-again once it shows.
    const auto go = panel->ExplodeContinueScreenPoint();
    if (go && ++explodeFrames_ == kFramesReadingResult) press(*go);
    if (explodeFrames_ > kFramesReadingResult && !triedAgain_) {
        if (const auto point = panel->ExplodeTryAgainScreenPoint()) {
            press(*point);
            triedAgain_ = true;
        }
    }
    return true;
}

// The finish nitro's gauge: a thumb drumming on the screen, a tap every few frames.
bool RaceDriver::TapNitro() {
    const game::NitroScreen* nitro = game::Race(*this).nitro.Get();
    const auto point = nitro ? nitro->NitroTapScreenPoint() : std::nullopt;
    if (!point) return false;
    if (++nitroFrames_ % kFramesPerNitroTap == 0) {
        if (auto* input = world().GetSubsystem<engine::Input>()) {
            input->PointerDown(*point);
            input->PointerUp(*point);
        }
    }
    return true;
}

Driver RaceDriver::LearnedStrategy() const {
    return strategy_ == Driver::Late && blownEngine_ ? Driver::Perfect : strategy_;
}

bool RaceDriver::BuyUpgrades() {
    if (buyer_ == Buyer::None) return false;
    // A bought button greys out for its flash, and the other two refresh after it.
    if (shoppingCooldown_ > 0) {
        --shoppingCooldown_;
        return true;
    }
    const game::UpgradePanel* panel = game::Race(*this).upgradePanel.Get();
    if (!panel) return false;
    using Slot = game::UpgradePanel::Slot;
    auto affordable = [panel](Slot slot) {
        return panel->View(slot).state == game::UpgradeButtonState::Affordable && panel->PressPoint(slot).has_value();
    };
    std::optional<Slot> choice;
    const bool engineMaxed = panel->View(Slot::kEngineSlot).state == game::UpgradeButtonState::Maxed;
    const bool gearboxMaxed = panel->View(Slot::kTransmissionSlot).state == game::UpgradeButtonState::Maxed;
    if (ShopForCars(engineMaxed && gearboxMaxed)) return true;
    if (buyer_ == Buyer::EngineFirst && !engineMaxed) {
        // Saves for the engine: nothing else until it is maxed.
        if (affordable(Slot::kEngineSlot)) choice = Slot::kEngineSlot;
    } else {
        for (const Slot slot : {Slot::kEngineSlot, Slot::kTransmissionSlot, Slot::kThirdSlot}) {
            if (affordable(slot) && (!choice || panel->View(slot).cost < panel->View(*choice).cost)) choice = slot;
        }
    }
    if (!choice) return false;
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return false;
    const glm::vec2 at = *panel->PressPoint(*choice);
    input->PointerDown(at);
    input->PointerUp(at);
    shoppingCooldown_ = kFramesAfterPurchase;
    return true;
}

bool RaceDriver::ShopForCars(bool speedUpgradesMaxed) {
    const game::RaceContext& race = game::Race(*this);
    const game::ShopHUD* shop = race.shop.Get();
    const game::PreRaceScreen* screen = race.preRace.Get();
    auto* input = world().GetSubsystem<engine::Input>();
    if (!shop || !screen || !input) return false;
    const bool open = shop->gameObject().ActiveInHierarchy();
    if (!open && shopGaveUp_) return false;
    // The flash only shows the car already drawn, paid for and chosen.
    if (open && shop->LotteryRunning()) return true;
    const game::GameSession& session = game::Session(*this);
    const game::CarsOwned owned = game::CarsOwnedBy(session.profile);
    // A shop that never opened has not read its price yet.
    const int price = open ? shop->rareCost : game::ShopHUD::RandomCarCost(session.tuning);
    using enum CarBuyer::ShopStep;
    const CarBuyer::ShopStep step = CarBuyer::NextShopStep(owned, session.profile.SelectedCarIndex(),
                                                           session.profile.TotalCoin(), price, speedUpgradesMaxed);
    std::optional<glm::vec2> at;
    if (!open) {
        if (step == None) return false;
        at = game::widgets::PressPoint(screen->shopButton.Get());
        if (!at) return false;
    } else if (step == RandomUnlock) {
        at = game::widgets::PressPoint(shop->rareRandomBuyButton.Get());
    } else if (step == ChooseFastest) {
        const int car = CarBuyer::FastestOwned(owned);
        for (const engine::Ref<game::ShopItem>& tile : shop->shopItems) {
            const game::ShopItem* item = tile.Get();
            if (!item || item->index != car) continue;
            at = game::widgets::PressPoint(&item->gameObject());
            // A tile on the other page: that page's tab first.
            const engine::Image* tab = (item->categoryIndex == 0 ? shop->rareButton : shop->epicButton).Get();
            if (!at && tab) at = game::widgets::PressPoint(&tab->gameObject());
        }
    }
    if (open && (step == None || !at)) {
        shopGaveUp_ = step != None;
        at = game::widgets::PressPoint(shop->closeButton.Get());
    }
    if (!at) return false;
    input->PointerDown(*at);
    input->PointerUp(*at);
    shoppingCooldown_ = kFramesAfterPurchase;
    return true;
}

bool RaceDriver::PressOfflineClaim() {
    if (!offlineScreenSearched_) {
        offlineScreen_ = world().FindObjectOfType<game::OfflineHUD>();
        offlineScreenSearched_ = true;
    }
    const game::OfflineHUD* screen = offlineScreen_.Get();
    if (!screen || !screen->PayoutPending()) return false;
    const auto at = game::widgets::PressPoint(screen->claimButton.Get());
    auto* input = world().GetSubsystem<engine::Input>();
    if (!at || !input) return true;
    input->PointerDown(*at);
    input->PointerUp(*at);
    return true;
}

bool RaceDriver::ClosePrompt() {
    const game::SettingsPanel* settings = game::Race(*this).settings.Get();
    auto* input = world().GetSubsystem<engine::Input>();
    const auto closer = settings && input ? settings->CloseButtonScreenPoint() : std::nullopt;
    if (!closer) return false;
    input->PointerDown(*closer);
    input->PointerUp(*closer);
    return true;
}

void RaceDriver::TapToPlay() {
    const game::PreRaceScreen* screen = game::Race(*this).preRace.Get();
    auto* input = world().GetSubsystem<engine::Input>();
    if (!screen || !input) return;
    const auto point = screen->TapToPlayScreenPoint();
    if (!point) return;
    input->PointerDown(*point);
    input->PointerUp(*point);
    tapped_ = true;
}

void RaceDriver::PlanShift(int gear) {
    switch (game::Session(*this).profile.DriveMode()) {
        case 0: PlanDrag(gear); break;
        case 2: PlanSwipe(gear); break;
        default: PlanTap(gear); break;  // easy tap (1) and tap (3)
    }
    cooldown_ = kFramesBetweenShifts;
}

void RaceDriver::PlanDrag(int gear) {
    game::ShiftKnob* knob = game::Race(*this).knob.Get();
    if (!knob) return;
    game::SmallCircle* target = knob->GateOfGear(gear);
    const std::vector<game::SmallCircle*> path = knob->DragPathTo(target);
    if (path.empty()) return;
    // Press the knob, pass over the gates on the way, let go on the last one.
    gestures_.push_back({Gesture::Down, game::ShiftKnob::ScreenPointOf(knob->gameObject())});
    for (game::SmallCircle* gate : path) {
        gestures_.push_back({Gesture::Move, game::ShiftKnob::ScreenPointOf(gate->gameObject())});
    }
    gestures_.push_back({Gesture::Up, gestures_.back().at});
}

void RaceDriver::PlanTap(int gear) {
    game::ShiftKnob* knob = game::Race(*this).knob.Get();
    if (!knob) return;
    game::SmallCircle* target = knob->GateOfGear(gear);
    if (!target) return;
    const glm::vec2 at = game::ShiftKnob::ScreenPointOf(target->gameObject());
    gestures_.push_back({Gesture::Down, at});
    gestures_.push_back({Gesture::Up, at});
}

void RaceDriver::PlanSwipe(int gear) {
    const game::RaceReadouts* readouts = game::Race(*this).readouts.Get();
    game::Player* player = game::Race(*this).player.Get();
    if (!readouts || !readouts->inputPanelM || !player) return;
    // The zigzag puts odd gears on the upper row: going up from an odd gear is a swipe down and
    // to the right, from an even gear up and to the right.
    const bool fromUpperRow = player->currentGear % 2 == 1;
    if (gear <= player->currentGear) return;
    const glm::vec2 step{kSwipePixels / kSwipeMoves, (fromUpperRow ? -kSwipePixels : kSwipePixels) / kSwipeMoves};
    glm::vec2 at = game::ShiftKnob::ScreenPointOf(*readouts->inputPanelM);
    gestures_.push_back({Gesture::Down, at});
    for (int i = 0; i < kSwipeMoves; ++i) {
        at += step;
        gestures_.push_back({Gesture::Move, at});
    }
    gestures_.push_back({Gesture::Up, at});
}

void RaceDriver::PlayNextGesture() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    const Gesture g = gestures_.front();
    gestures_.pop_front();
    switch (g.kind) {
        case Gesture::Down: input->PointerDown(g.at); break;
        case Gesture::Move: input->PointerMove(g.at); break;
        case Gesture::Up: input->PointerUp(g.at); break;
    }
}

}  // namespace app
