#include "game/ui/HUD.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/controls/Haptics.h"
#include "game/publisher/PBAdvertisementManager.h"
#include "game/publisher/Params.h"
#include "game/controls/ShiftKnob.h"
#include "game/profile/GameManager.h"
#include "game/profile/ProfileLimits.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/CameraController.h"
#include "game/track/GameState.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/Player.h"

// Sections: tables · creation and start · pre-race screen · level strip · tap to play ·
// in-race readouts · race result · hooks of later screens.

namespace game {
namespace {

// --- tables ---

using Read = HUD::TuningRead;
const Read kTuningReads[] = {
    {"coefficientOfSpeed", &HUD::coefficientOfSpeed, 1.0f},
    {"coefficientOfSpeedCost", &HUD::coefficientOfSpeedCost, 20},
    {"coefficientOfGearBoxCost", &HUD::coefficientOfGearBoxCost, 500},
    {"coefficientOfOflineEarningCost", &HUD::coefficientOfOflineEarningCost, 50},
    {"coefficientOfCoolerUpgradeCost", &HUD::coefficientOfCoolerUpgradeCost, 120},
    {"baseOfSpeedCost", &HUD::baseOfSpeedCost, 50},
    {"baseOfGearBoxCost", &HUD::baseOfGearBoxCost, 550},
    {"baseOfOfflineEarningCost", &HUD::baseOfOfflineEarningCost, 50},
    {"baseOfCoolerUpgradeCost", &HUD::baseOfCoolerUpgradeCost, 200},
    {"engineBombTime", &HUD::engineBombTimeLocal, 3.0f},
    {"engineCoolerUpgradeIncreaseAmount", &HUD::engineCoolerUpgradeIncreaseAmountLocal, 0.25f},
    {"interstitialAdAfterReward", &HUD::interstitialAdAfterRewardLocal, true},
    {"enterNamePanelOpenLevel", &HUD::enterNamePanelOpenLevelLocal, 3},
    {"enterNamePanelActive", &HUD::enterNamePanelActiveLocal, true},
    {"driveModeEasy_tapDrive", &HUD::driveModeEasy_tapDriveLocal, true},
    {"driveModeM_swipeDrive", &HUD::driveModeM_swipeDriveLocal, false},
    {"driveModeM_tapDrive", &HUD::driveModeM_tapDriveLocal, false},
    {"rocketLaunchActivateLevel", &HUD::rocketLaunchActivateLevelLocal, 0.0f},
    {"nitroActivateLevel", &HUD::nitroActivateLevelLocal, 0.0f},
    {"nitroActivateSecond", &HUD::nitroActivateSecondLocal, 10.0f},
    {"cameraOffset", &HUD::cameraOffset, 0},
    {"delayerForInter", &HUD::delayerForInsterLocal, 0.5f},
    {"rewardAdAfterUpgrade", &HUD::rewardAdAfterUpgrade, false},
};

// Phones and tablets by aspect (height / width): each band has the canvas the layout was
// drawn for. Taller screens keep the scene's own reference.
struct AspectBand {
    float below;
    glm::vec2 reference;
};
constexpr AspectBand kAspectBands[] = {
    {1.35f, {2048.0f, 2732.0f}},
    {1.62f, {1920.0f, 3072.0f}},
    {1.8f, {1404.0f, 2496.0f}},
    {2.2f, {1242.0f, 2688.0f}},
};

// Shift-pattern panels by layout (neutral for drive modes 0 and 1, M for 2 and 3) and by the
// transmission upgrade (0..3 → 5..8 forward gears).
using PanelField = engine::Ref<engine::GameObject> HUD::*;
constexpr PanelField kGearPanels[2][4] = {
    {&HUD::gearArea, &HUD::gearArea6, &HUD::gearArea7, &HUD::gearArea8},
    {&HUD::gearAreaM, &HUD::gearArea6M, &HUD::gearArea7M, &HUD::gearArea8M},
};

// Level strip pictures, by knobSprites index.
enum KnobPicture { kCurrentBoss = 0, kCurrent = 1, kPassed = 2, kBossAhead = 3, kAhead = 4 };
constexpr glm::vec2 kBossKnobSize{160.0f, 160.0f};
constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 0.55f;
// The trophy glyph (Font Awesome) labels the boss knob.
constexpr const char* kTrophyGlyph = "\xEF\x82\x91";

constexpr float kGearHintScale = 0.8f;
constexpr float kGearHintStepSeconds = 0.3f;
constexpr int kGearHintLoops = 3;
constexpr float kGearHintFadeSeconds = 0.2f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::span<const HUD::TuningRead> HUD::TuningReads() { return kTuningReads; }

std::optional<glm::vec2> HUD::ReferenceResolutionFor(float aspect) {
    for (const AspectBand& band : kAspectBands) {
        if (aspect < band.below) return band.reference;
    }
    return std::nullopt;
}

int HUD::DriveModeFor(bool easyTapDrive, bool swipeDrive, bool mTapDrive) {
    int mode = easyTapDrive ? 1 : 0;
    if (swipeDrive) mode = 2;
    if (mTapDrive) mode = 3;
    return mode;
}

// --- creation and start ---

void HUD::Awake() {
    instance = this;
    ScreenResolutionArranger();
}

void HUD::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HUD::ScreenResolutionArranger() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const glm::vec2 screen = engine::Canvas::CurrentScreenSize(world());
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    if (const auto reference = ReferenceResolutionFor(screen.y / screen.x)) scaler->referenceResolution = *reference;
}

void HUD::Start() {
    SetValues();
    SetStartStatus();
    StructureSorter();
}

void HUD::SetValues() {
    const RemoteConfig& config = RemoteConfig::GetInstance();
    for (const TuningRead& read : kTuningReads) {
        std::visit(Overloaded{
                       [&](int HUD::*field) { this->*field = config.GetInt(read.key, std::get<int>(read.fallback)); },
                       [&](float HUD::*field) {
                           this->*field = config.GetFloat(read.key, std::get<float>(read.fallback));
                       },
                       [&](bool HUD::*field) { this->*field = config.GetBool(read.key, std::get<bool>(read.fallback)); },
                   },
                   read.field);
    }
    if (cameraOffset < 0 || cameraOffset >= static_cast<int>(cameraOffsetArray.size())) cameraOffset = 0;

    // Written at every start, so the settings toggle only lasts until the next race scene.
    GameManager::SetDriveMode(
        DriveModeFor(driveModeEasy_tapDriveLocal, driveModeM_swipeDriveLocal, driveModeM_tapDriveLocal));
    // A won race carries its 1 into this scene; anything else starts from 0.
    if (GameManager::LevelStatus() != 1) GameManager::SetLevelStatus(0);
}

// --- pre-race screen ---

void HUD::SetStartStatus() {
    SetActive(selectedGear(), false);
    for (const auto* hidden : {&speedoMeterArea, &victoryPanel, &retryButton, &trafficLight, &upperPanel, &enterNamePanel}) {
        SetActive(*hidden, false);
    }
    if (engine::Text* stop = engineStopText.Get()) stop->gameObject().SetActive(false);
    for (const auto* shown : {&settingsButton, &ttpPanel, &structurePanel}) SetActive(*shown, true);

    const int level = GameManager::Level();
    if (level > 1) {
        SetActive(bottomUpgradePanel, true);
        if (GameManager::NewCarReady() == 1) {
            if (engine::GameObject* shop = shopButton.Get(); shop && shop->transform().ChildCount() > 0) {
                shop->transform().GetChild(0)->gameObject().SetActive(true);
            }
        }
        SetActive(shopButton, true);
        ShowEngineUpgrade();
        ShowTransmissionUpgrade();
        ShowCoolerUpgrade();
    }

    if (enterNamePanelActiveLocal && level == enterNamePanelOpenLevelLocal && GameManager::Username() == "You") {
        SetActive(enterNamePanel, true);
    }
    if (rocketLaunchActivateLevelLocal != 0.0f && rocketLaunchActivateLevelLocal <= static_cast<float>(level)) {
        SetActive(rocketStartButton, true);
    }

    if (engine::Text* field = enterNameField.Get()) {
        engine::Transform* parent = field->transform().Parent();
        if (auto* input = parent ? parent->gameObject().GetComponent<engine::InputField>() : nullptr) {
            // Test builds jump to a typed level number.
            input->contentType =
                isCheatBuild ? engine::InputField::ContentType::IntegerNumber : engine::InputField::ContentType::Standard;
        }
    }

    if (engine::Text* cash = cashText.Get()) cash->text = std::to_string(GameManager::TotalCoin());
    if (engine::Text* caption = t_Level.Get()) caption->text = "LEVEL " + std::to_string(level);

    // The profile only ever holds 0 or 1 here; anything else leaves the toggle as it is.
    auto showToggle = [this](const engine::Ref<engine::Image>& image, int value) {
        if (image && value >= 0 && value < static_cast<int>(onoffSprites.size())) {
            onoffSprites[static_cast<size_t>(value)].ApplyTo(*image);
        }
    };
    showToggle(b_Vib, GameManager::Vibration());
    showToggle(b_Sound, GameManager::SoundLevel());
}

// --- level strip ---

void HUD::StructureSorter() {
    // Cycles of D levels, the last of each a boss level.
    const int density = LevelManager::instance
                            ? LevelManager::instance->bossLevelDensityLocal
                            : RemoteConfig::GetInstance().GetInt("bossLevelDensity", LevelManager::kBossLevelDensityDefault);
    if (density < 2) return;
    const int level = GameManager::Level();
    int position = level % density;
    if (position <= 0) position += density;
    const int current = position - 1;

    if (engine::Slider* slider = structureSlider.Get()) {
        slider->SetValue(static_cast<float>(position - 1) / static_cast<float>(density - 1));
    }
    engine::HorizontalLayoutGroup* layout = structureLayout.Get();
    if (!layout) return;

    const int cycleStart = level - current;
    for (int i = 0; i < density; ++i) {
        engine::GameObject* knob = world().Instantiate("LevelCircleKnob");
        if (!knob) return;
        knob->transform().SetParent(&layout->transform(), false);
        stripKnobs_.emplace_back(knob);

        const bool isBoss = i == density - 1;
        KnobPicture picture = kAhead;
        if (i == current) {
            picture = isBoss ? kCurrentBoss : kCurrent;
        } else if (i < current) {
            picture = kPassed;
        } else if (isBoss) {
            picture = kBossAhead;
        }
        if (picture == kCurrentBoss || picture == kBossAhead) {
            if (auto* rect = knob->GetComponent<engine::RectTransform>()) rect->sizeDelta = kBossKnobSize;
        }
        if (auto* image = knob->GetComponent<engine::Image>()) knobSprites[picture].ApplyTo(*image);
        if (picture == kCurrentBoss || picture == kCurrent) {
            stripPulses_.push_back(engine::Tweens::Scale(knob->transform(), kPulseScale, kPulseSeconds)
                                       .SetLoops(-1, engine::LoopType::Yoyo));
        }
        if (auto* label = knob->GetComponentInChildren<engine::Text>()) {
            label->text = isBoss ? std::string(kTrophyGlyph) : std::to_string(cycleStart + i);
        }
    }

    // Spread the knobs so the first centre sits on the left edge and the last on the right edge.
    auto* layoutRect = layout->GetComponent<engine::RectTransform>();
    auto* first = stripKnobs_.front()->GetComponent<engine::RectTransform>();
    auto* last = stripKnobs_.back()->GetComponent<engine::RectTransform>();
    if (!layoutRect || !first || !last) return;
    const float width = layoutRect->Rect().Width();
    const float firstWidth = first->sizeDelta.x;
    const int halfFirst = static_cast<int>(std::trunc(0.5f * firstWidth));
    const int halfLast = static_cast<int>(std::trunc(0.5f * last->sizeDelta.x));
    const int children = layout->transform().ChildCount();
    layout->padding.left = -halfFirst;
    layout->padding.right = -halfFirst;
    layout->spacing = (width - static_cast<float>(halfFirst) - static_cast<float>(halfLast) -
                       firstWidth * static_cast<float>(children - 2)) /
                      static_cast<float>(density - 1);
}

void HUD::StopStripPulses() {
    for (const engine::TweenHandle& pulse : stripPulses_) pulse.Kill();
    stripPulses_.clear();
}

// --- tap to play ---

void HUD::TapToPlayHandleEvent() {
    for (const auto* hidden : {&settingsButton, &ttpPanel, &structurePanel, &bottomUpgradePanel}) SetActive(*hidden, false);
    SetActive(upperPanel, true);
    SetActive(selectedGear(), true);
    SetActive(speedoMeterArea, true);
    StopStripPulses();

    // The speed-up boost has been built into this race's car already.
    GameManager::SetTutorial(0);
    GameManager::SetTryAgainBoost(0);

    const int level = GameManager::Level();
    const int driveMode = GameManager::DriveMode();
    if (level > 4) {
        CountDownForStart();
    } else {
        if (driveMode <= 1) ShowTutorialFinger(1);
        if (level != 1) {
            CountDownForStart();
        } else if (driveMode >= 2) {
            LevelManager::gameState = GameState::Normal;
        }
        // Level 1 in modes 0 and 1: the first touch of the lever starts the race.
    }

    if (driveMode == 2) SetActive(inputPanelM, true);
    if (nitroActivateLevelLocal != 0.0f && nitroActivateLevelLocal <= static_cast<float>(level)) StartNitroCountdown();
    // Shown again when the lights turn green.
    if (Player* player = Player::instance) SetActive(player->nameCanvas, false);
    SetCameraRaceOffset();
    Oskalo::LevelStarted(level);
}

void HUD::CountDownForStart() { SetActive(trafficLight, true); }

// The shift tutorial's finger belongs to the knob of the pattern just shown.
void HUD::ShowTutorialFinger(int gearIndex) {
    if (ShiftKnob* knob = ShiftKnob::instance) knob->TutorialSignalFinger(gearIndex);
}

void HUD::SetCameraRaceOffset() {
    auto* camera = world().FindObjectOfType<CameraController>();
    if (!camera) return;
    const int choice = std::clamp(cameraOffset, 0, static_cast<int>(cameraOffsetArray.size()) - 1);
    camera->offset = cameraOffsetArray[static_cast<size_t>(choice)];
}

engine::RectTransform* HUD::TapToPlayTarget() const {
    if (engine::RectTransform* prompt = tapToPlayPrompt.Get()) return prompt;
    const engine::GameObject* panel = ttpPanel.Get();
    return panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
}

std::optional<glm::vec2> HUD::TapToPlayScreenPoint() const {
    const engine::GameObject* panel = ttpPanel.Get();
    const engine::RectTransform* target = TapToPlayTarget();
    if (!panel || !panel->ActiveInHierarchy() || !target) return std::nullopt;
    const auto corners = target->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void HUD::Update() {
    // Desktop habit: the space bar taps to play, through the same handler as the tap.
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Space)) return;
    const engine::GameObject* panel = ttpPanel.Get();
    if (panel && panel->ActiveInHierarchy()) TapToPlayHandleEvent();
}

// --- in-race readouts ---

engine::GameObject* HUD::selectedGear() const {
    const int layout = GameManager::DriveMode() < 2 ? 0 : 1;
    const int upgrade = GameManager::TransmissionUpgrade();
    const int gears = upgrade >= 1 && upgrade <= 3 ? upgrade : 0;
    return (this->*kGearPanels[layout][gears]).Get();
}

void HUD::GearTextAnimater(bool upOrDown) {
    engine::Text* text = gearUpAndDownText.Get();
    if (!text) return;
    engine::Transform& transform = text->transform();

    // Completing the running hint would queue its fade; the generation tells that fade it is stale.
    const unsigned generation = ++gearHintGeneration_;
    engine::Tweens::Kill(&transform, true);
    transform.SetLocalScale(glm::vec3(1.0f));
    text->color = engine::Color::white;

    const engine::Ref<engine::Text> hint(text);
    engine::Tweens::Scale(transform, kGearHintScale, kGearHintStepSeconds)
        .SetLoops(kGearHintLoops, engine::LoopType::Yoyo)
        .SetLink(*this)
        .OnComplete([this, hint, generation] {
            engine::Text* shown = hint.Get();
            if (!shown || generation != gearHintGeneration_) return;
            engine::Tweens::Fade([shown] { return shown->color; }, [shown](engine::Color c) { shown->color = c; }, 0.0f,
                                 kGearHintFadeSeconds, engine::TweenLink(shown->transform()));
        });
    text->text = upOrDown ? "GEAR UP!" : "GEAR DOWN!";
}

// --- race result ---

namespace {

// Seconds of scaled time.
constexpr float kNewCarOfferAfter = 0.5f;
constexpr float kResultPanelAfter = 1.75f;
constexpr float kReloadAfterPayout = 1.6f;
constexpr float kReloadAfterInterstitial = 0.3f;
constexpr int kResultPanelVibrationMs = 200;
constexpr int kSinglePrizeCoins = 10;
constexpr int kTriplePrizeCoins = 34;
constexpr int kPrizeFactorOfAds = 3;
// Heights of the way-on button in the result card, with and without an offer above it.
constexpr float kWayOnBelowOffer = -580.0f;
constexpr float kWayOnAlone = -360.0f;

constexpr float kCashPulseScale = 1.25f;
constexpr float kCashPulseUpSeconds = 0.25f;
constexpr float kCashPulseDownSeconds = 0.3f;
constexpr float kCashCountSeconds = 0.25f;

const engine::Color kWinTitle = engine::Color::FromHex(0xFFC83D);
const engine::Color kLossTitle = engine::Color::FromHex(0xFF3B30);

// The first child's text of a panel or button: where the prize figures are written.
engine::Text* FirstChildText(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = holder.Get();
    if (!o || o->transform().ChildCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

void SetInteractable(const engine::Ref<engine::GameObject>& button, bool interactable) {
    engine::GameObject* o = button.Get();
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(interactable);
}

bool Pressable(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* o = button.Get();
    if (!o || !o->ActiveInHierarchy()) return false;
    const auto* b = o->GetComponent<engine::Button>();
    return !b || b->Interactable();
}

int LevelMoney() { return Player::instance ? Player::instance->levelMoney : 0; }

}  // namespace

void HUD::Complete(bool victoryOrFail) {
    SetActive(selectedGear(), false);
    for (const auto* hidden : {&retryButton, &speedoMeterArea, &upperPanel}) SetActive(*hidden, false);
    // The rewarded offers only stand when there is a video to watch.
    const bool rewarded = PBAdvertisementManager::Instance().isRewardedVideoAvailable();
    if (engine::Text* title = resultTitle.Get()) {
        title->text = victoryOrFail ? "VICTORY!" : "YOU LOST";
        title->color = victoryOrFail ? kWinTitle : kLossTitle;
    }
    // Beside an offer the plain way on reads as turning it down.
    auto label = [](const engine::Ref<engine::GameObject>& button, const char* text) {
        if (engine::Text* t = FirstChildText(button)) t->text = text;
    };
    label(noThanksVictoryButton, rewarded ? "NO THANKS" : "CONTINUE");
    label(noThanksFailedButton, rewarded ? "NO THANKS" : "TRY AGAIN");
    // Alone, the way on takes the offer's place under the prize rather than leave a gap.
    for (const auto* way : {&noThanksVictoryButton, &noThanksFailedButton}) {
        engine::GameObject* o = way->Get();
        if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) {
            rect->anchoredPosition.y = rewarded ? kWayOnBelowOffer : kWayOnAlone;
        }
    }
    if (victoryOrFail) {
        Oskalo::LevelCompleted(GameManager::Level());
        GameManager::SetLevel(ProfileLimits::Add("level", GameManager::Level(), 1));
        SetActive(levelCashPanel, true);
        SetActive(watchAdsButton, rewarded);
        SetActive(noThanksVictoryButton, true);
        const LevelManager* level = LevelManager::instance;
        if (level && GameManager::Level() > static_cast<int>(level->levels.size())) GameManager::SetRandomLevel(0);
        StartFinishNitro();
    } else {
        SetActive(speedUpTryAgainButton, rewarded);
        SetActive(noThanksFailedButton, true);
        Oskalo::LevelFailed(GameManager::Level());
    }
}

engine::Routine HUD::Delay(bool isVictory) {
    // Runs on the car; the display may go first when the scene is torn down.
    const engine::Ref<HUD> self(this);
    if (CompleteBossClaimSorgusu() != 0 && GameManager::LevelStatus() != 0) {
        co_await engine::WaitForSeconds(kNewCarOfferAfter);
        if (!self) co_return;
        isOtherPanelOnComplete = true;
        NewCarPanelOpener(CompleteBossClaimSorgusu());
    }
    co_await engine::WaitForSeconds(kResultPanelAfter);
    if (!self) co_return;
    if (!isOtherPanelOnComplete) {
        if (Player* player = Player::instance) SetActive(player->nameCanvas, false);
        if (!interstitialAdAfterRewardLocal) RequestInterstitial();
        if (isVictory) WritePrizeTexts();
        OpenResultPanel();
    }
    const Player* player = Player::instance;
    const int lastKmh = player ? player->lastKmh : 0;
    const int lastMultiplier = player ? player->lastMultiplier : 0;
    Oskalo::Event("user_finalResults", GameManager::Level(),
                  Params::New()
                      .Set("lastSpeed", lastKmh)
                      .Set("lastNitroTapCount", static_cast<double>(lastNitroTapCount))
                      .Set("lastMultiplier", "x" + std::to_string(lastMultiplier)));
}

void HUD::CompletePanelOpenerWithoutDelay() {
    if (Player* player = Player::instance) SetActive(player->nameCanvas, false);
    if (GameManager::LevelStatus() == 1) WritePrizeTexts();
    CashTextAnimate();
    OpenResultPanel();
}

void HUD::WritePrizeTexts() {
    const int prize = LevelMoney();
    if (engine::Text* cash = FirstChildText(levelCashPanel)) cash->text = std::to_string(prize);
    if (engine::Text* triple = FirstChildText(watchAdsButton)) triple->text = std::to_string(kPrizeFactorOfAds * prize);
}

void HUD::OpenResultPanel() {
    SetActive(victoryPanel, true);
    Haptics::Vibrate(kResultPanelVibrationMs);
}

void HUD::LockVictoryButtons() {
    // One payout per race: whichever button was pressed first, neither presses again.
    SetInteractable(watchAdsButton, false);
    SetInteractable(noThanksVictoryButton, false);
}

void HUD::WatchAdsButtonHandleEvent() {
    RequestRewardedClaimX3();
    Oskalo::Event("user_collect_ads_x3", GameManager::Level(), Params::New().Set("coin", LevelMoney()));
}

void HUD::WatchAdsX3RewardTrigger() {
    GameManager::SetTotalCoin(
        ProfileLimits::Add("totalCoin", GameManager::TotalCoin(), kPrizeFactorOfAds * LevelMoney()));
    LockVictoryButtons();
    SendImage(kTriplePrizeCoins);
    CashTextAnimate();
    StartRoutine(QuitDelay());
}

void HUD::NextLevelButtonHandleEvent() {
    GameManager::SetTotalCoin(ProfileLimits::Add("totalCoin", GameManager::TotalCoin(), LevelMoney()));
    LockVictoryButtons();
    SendImage(kSinglePrizeCoins);
    CashTextAnimate();
    StartRoutine(DelayNext());
    Oskalo::Event("user_victory_noThanks", GameManager::Level(), Params::New().Set("coin", LevelMoney()));
}

void HUD::WatchAdsSpeedUpButtonHandleEvent() {
    RequestRewardedSpeedUpAgain();
    Oskalo::Event("user_tryAgain_ads_speed_up", GameManager::Level());
}

void HUD::WatchAdsSpeedUpRewardTrigger() {
    GameManager::SetLevelStatus(0);
    GameManager::SetTryAgainBoost(1);
    ReloadRace();
}

void HUD::TryAgainButtonHandleEvent() {
    GameManager::SetLevelStatus(0);
    Oskalo::Event("user_tryAgain_noThanks", GameManager::Level());
    StartRoutine(DelayerForIns());
}

void HUD::RetryButtonHandleEvent() {
    GameManager::SetLevelStatus(0);
    Oskalo::LevelFailed(GameManager::Level());
    StartRoutine(DelayerForIns());
}

engine::Routine HUD::QuitDelay() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    ReloadRace();
}

engine::Routine HUD::DelayNext() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    if (interstitialAdAfterRewardLocal) {
        RequestInterstitial();
        co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    }
    ReloadRace();
}

engine::Routine HUD::DelayerForIns() {
    co_await engine::WaitForSeconds(delayerForInsterLocal);
    RequestInterstitial();
    co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    ReloadRace();
}

void HUD::ReloadRace() { world().Scenes().ReloadActiveScene(); }

void HUD::CashTextAnimate() {
    engine::Text* cash = cashText.Get();
    if (!cash) return;
    engine::Transform& pulse = cash->transform();
    const engine::Ref<engine::Text> shown(cash);
    engine::Tweens::Scale(pulse, kCashPulseScale, kCashPulseUpSeconds).OnComplete([shown] {
        if (engine::Text* t = shown.Get()) engine::Tweens::Scale(t->transform(), 1.0f, kCashPulseDownSeconds);
    });
    // A counter that shows no number counts from 0.
    int from = 0;
    std::from_chars(cash->text.data(), cash->text.data() + cash->text.size(), from);
    engine::Tweens::Counter([shown](int value) {
        if (engine::Text* t = shown.Get()) t->text = std::to_string(value);
    }, from, GameManager::TotalCoin(), kCashCountSeconds, engine::TweenLink(*cash));
}

std::optional<glm::vec2> HUD::ResultButtonScreenPoint() const {
    const engine::GameObject* panel = victoryPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
    for (const auto* way : {&noThanksVictoryButton, &noThanksFailedButton}) {
        if (!Pressable(*way)) continue;
        const auto* rect = (*way)->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    return std::nullopt;
}

// --- hooks of later screens ---
// Each is called where its screen takes part and does nothing until that screen is built.

// The in-race nitro button's countdown.
void HUD::StartNitroCountdown() {}
void HUD::SettingsButtonHandleEvent() {}
void HUD::ShopButtonHandleEvent() {}
void HUD::ShowEngineUpgrade() {}
void HUD::ShowTransmissionUpgrade() {}
void HUD::ShowCoolerUpgrade() {}
// The coin burst from the prize display to the counter.
void HUD::SendImage(int /*count*/) {}
void HUD::RequestInterstitial() {}
void HUD::RequestRewardedClaimX3() {}
void HUD::RequestRewardedSpeedUpAgain() {}
void HUD::StartFinishNitro() {}
int HUD::CompleteBossClaimSorgusu() { return 0; }
void HUD::NewCarPanelOpener(int /*carIndex*/) {}

}  // namespace game
