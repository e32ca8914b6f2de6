#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UiSprite.h"

namespace game {

// The heads-up display of the race scene, on the race canvas. It leads the player through one
// race: the pre-race screen with the level strip, the tap to play, the start, and the in-race
// readouts the car writes. The scene is reloaded for every race, so all of this runs once per
// race. Other components reach it through `instance` and skip whatever it does not (yet) hold.
//
//   Awake  instance, ScreenResolutionArranger
//   Start  SetValues, SetStartStatus, StructureSorter
//   Update the space bar taps to play while the tap-to-play area shows
//
// HudBuilder creates the canvas, the widgets and this component by code and fills the fields.
class HUD : public engine::Component {
public:
    static inline HUD* instance = nullptr;

    // A tuning value read at start: its key, the field it lands in and the default the field
    // takes when the key is missing.
    struct TuningRead {
        using Field = std::variant<int HUD::*, float HUD::*, bool HUD::*>;
        using Value = std::variant<int, float, bool>;
        std::string_view key;
        Field field;
        Value fallback;
    };
    // In reading order.
    [[nodiscard]] static std::span<const TuningRead> TuningReads();

    // The reference resolution for a screen of aspect height / width; empty when the scene's
    // own choice stays.
    [[nodiscard]] static std::optional<glm::vec2> ReferenceResolutionFor(float aspect);
    // The stored drive mode the three tuning switches give; a later switch wins.
    [[nodiscard]] static int DriveModeFor(bool easyTapDrive, bool swipeDrive, bool mTapDrive);

    HUD() { executionOrder_ = 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Creation: fits the canvas scaler on this object to the screen's aspect.
    void ScreenResolutionArranger();
    // Start, in this order.
    void SetValues();
    void SetStartStatus();
    void StructureSorter();

    // The player tapped the tap-to-play area.
    void TapToPlayHandleEvent();
    // Shows the start lights; their sequence starts the race at green.
    void CountDownForStart();

    // The shift-pattern panel that fits the drive mode and the gearbox; null while unset.
    [[nodiscard]] engine::GameObject* selectedGear() const;
    // The gear hint: true for "GEAR UP!", false for "GEAR DOWN!". A hint while one plays restarts it.
    void GearTextAnimater(bool upOrDown);

    // Where a pointer has to land to tap to play: the prompt inside the tap-to-play area, in
    // window pixels. Empty while the area is hidden or unset.
    [[nodiscard]] engine::RectTransform* TapToPlayTarget() const;
    [[nodiscard]] std::optional<glm::vec2> TapToPlayScreenPoint() const;

    // Button handlers of screens that arrive later; each is bound to its button and does
    // nothing yet.
    void SettingsButtonHandleEvent();
    void ShopButtonHandleEvent();

    // --- Race result ---
    // The car reached the finish: true when it was first. Records the outcome, advances the
    // level on a win and readies the result panel's buttons (the panel itself stays hidden).
    void Complete(bool victoryOrFail);
    // Run on the car: right after a loss, or once the winner has come to rest and its prize is
    // fixed. Opens the result panel (or lets the new-car offer stand in front of it).
    engine::Routine Delay(bool isVictory);
    // Opens the result panel at once; the new-car offer calls it when it closes.
    void CompletePanelOpenerWithoutDelay();
    void WatchAdsButtonHandleEvent();
    void NextLevelButtonHandleEvent();
    void WatchAdsSpeedUpButtonHandleEvent();
    void TryAgainButtonHandleEvent();
    void RetryButtonHandleEvent();
    // Rewards of a rewarded video watched to the end.
    void WatchAdsX3RewardTrigger();
    void WatchAdsSpeedUpRewardTrigger();
    // Coin counter: pulses and counts up (or down) to the profile's balance.
    void CashTextAnimate();
    // The burst of `count` coins from the prize display to the counter.
    void SendImage(int count);

    // The result panel's way on ("CONTINUE" after a win, "NO THANKS" after a loss) in window
    // pixels, while the panel shows it and it can be pressed.
    [[nodiscard]] std::optional<glm::vec2> ResultButtonScreenPoint() const;
    // Refreshes of the upgrade buttons; the upgrade panel fills them in.
    void ShowEngineUpgrade();
    void ShowTransmissionUpgrade();
    void ShowCoolerUpgrade();

    // --- Tuning, read at start (creation defaults here) ---
    float coefficientOfSpeed = 1.0f;
    int coefficientOfSpeedCost = 40;
    int coefficientOfGearBoxCost = 500;
    int coefficientOfOflineEarningCost = 50;
    int coefficientOfCoolerUpgradeCost = 120;
    int baseOfSpeedCost = 50;
    int baseOfGearBoxCost = 50;
    int baseOfOfflineEarningCost = 50;
    int baseOfCoolerUpgradeCost = 50;
    float engineBombTimeLocal = 3.0f;
    float engineCoolerUpgradeIncreaseAmountLocal = 0.25f;
    bool interstitialAdAfterRewardLocal = true;
    int enterNamePanelOpenLevelLocal = 3;
    bool enterNamePanelActiveLocal = true;
    bool driveModeEasy_tapDriveLocal = false;
    bool driveModeM_swipeDriveLocal = false;
    bool driveModeM_tapDriveLocal = true;
    float rocketLaunchActivateLevelLocal = 5.0f;
    float nitroActivateLevelLocal = 5.0f;
    float nitroActivateSecondLocal = 10.0f;
    // 0..4, an index into cameraOffsetArray; anything else reads as 0 after SetValues.
    int cameraOffset = 0;
    float delayerForInsterLocal = 0.5f;
    bool rewardAdAfterUpgrade = false;

    // Race offsets of the follow camera from the car, in the car's axes, by cameraOffset.
    std::array<glm::vec3, 5> cameraOffsetArray{glm::vec3{3.5f, 3.0f, -7.0f}, glm::vec3{5.0f, 3.0f, -8.5f},
                                               glm::vec3{0.0f, 3.5f, -8.0f}, glm::vec3{4.5f, 4.5f, -13.0f},
                                               glm::vec3{11.5f, 5.5f, -11.5f}};

    // --- Pre-race screen ---
    engine::Ref<engine::Text> t_Level;
    engine::Ref<engine::Text> cashText;
    // Full-screen tap area; its prompt is `tapToPlayPrompt`.
    engine::Ref<engine::GameObject> ttpPanel;
    engine::Ref<engine::RectTransform> tapToPlayPrompt;
    engine::Ref<engine::GameObject> settingsButton;
    // Its first child is the badge that marks a new car.
    engine::Ref<engine::GameObject> shopButton;
    engine::Ref<engine::GameObject> bottomUpgradePanel;
    engine::Ref<engine::GameObject> rocketStartButton;
    engine::Ref<engine::GameObject> enterNamePanel;
    // The text of the name input field; the field is its parent.
    engine::Ref<engine::Text> enterNameField;
    engine::Ref<engine::Image> b_Vib;
    engine::Ref<engine::Image> b_Sound;
    // [0] off, [1] on.
    std::array<UiSprite, 2> onoffSprites;
    bool isCheatBuild = false;

    // Level strip: one knob per level of the boss cycle.
    engine::Ref<engine::GameObject> structurePanel;
    engine::Ref<engine::Slider> structureSlider;
    engine::Ref<engine::HorizontalLayoutGroup> structureLayout;
    // [0] current boss level, [1] current level, [2] passed, [3] boss ahead, [4] level ahead.
    std::array<UiSprite, 5> knobSprites;

    // --- Race layout ---
    // Shift-pattern panels: the neutral layout with 5 to 8 forward gears, then the M layout.
    engine::Ref<engine::GameObject> gearArea, gearArea6, gearArea7, gearArea8;
    engine::Ref<engine::GameObject> gearAreaM, gearArea6M, gearArea7M, gearArea8M;
    // Where the shift-pattern panels are parented in the race layout.
    engine::Ref<engine::GameObject> gearPanelHolder;
    engine::Ref<engine::GameObject> speedoMeterArea;
    engine::Ref<engine::GameObject> upperPanel;
    engine::Ref<engine::GameObject> trafficLight;
    engine::Ref<engine::GameObject> inputPanelM;
    engine::Ref<engine::GameObject> retryButton;
    engine::Ref<engine::GameObject> victoryPanel;
    // Inside victoryPanel. The prize display's and the triple offer's first child is their text.
    engine::Ref<engine::Text> resultTitle;
    engine::Ref<engine::GameObject> levelCashPanel;
    engine::Ref<engine::GameObject> watchAdsButton;
    engine::Ref<engine::GameObject> noThanksVictoryButton;
    engine::Ref<engine::GameObject> speedUpTryAgainButton;
    engine::Ref<engine::GameObject> noThanksFailedButton;
    // The finishing order's rows, first place first, for the level manager's ranking; each row's
    // first child is the name's text. Hidden until ranked.
    std::vector<engine::Ref<engine::GameObject>> rankingRows;
    // Set while the new-car offer stands in front of the result panel; it opens the panel itself.
    bool isOtherPanelOnComplete = false;
    // Finish nitro: its panel, the slow motion's flag and the taps of this race.
    engine::Ref<engine::GameObject> nitroPanel;
    bool isNitroOnline = false;
    int lastNitroTapCount = 0;
    engine::Ref<engine::Text> gearUpAndDownText;
    engine::Ref<engine::Text> engineStopText;
    engine::Ref<engine::Image> fireAnim;

    engine::Ref<engine::Text> kmhText;
    engine::Ref<engine::Slider> playerProBar;
    // The tachometer needle, turned by its rotation about z.
    engine::Ref<engine::Image> playerRpmBar;

    // The knobs StructureSorter made, in strip order.
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& StripKnobs() const { return stripKnobs_; }

private:
    void StopStripPulses();
    void ShowTutorialFinger(int gearIndex);
    void StartNitroCountdown();
    void SetCameraRaceOffset();

    void WritePrizeTexts();
    void OpenResultPanel();
    void LockVictoryButtons();
    void ReloadRace();
    engine::Routine QuitDelay();
    engine::Routine DelayNext();
    engine::Routine DelayerForIns();
    // Steps of screens that arrive later, called where they take part.
    // The ad placement: an interstitial between races, if its pacing allows.
    void RequestInterstitial();
    // The ad placement: rewarded videos for a tripled prize and for a boosted retry.
    void RequestRewardedClaimX3();
    void RequestRewardedSpeedUpAgain();
    // The finish nitro: slow motion and its tap panel after a win.
    void StartFinishNitro();
    // The new-car offer: the car a boss win awards (0 none), and its panel.
    [[nodiscard]] int CompleteBossClaimSorgusu();
    void NewCarPanelOpener(int carIndex);

    std::vector<engine::Ref<engine::GameObject>> stripKnobs_;
    std::vector<engine::TweenHandle> stripPulses_;
    // Grows with every gear hint, so the fade queued by a hint that was cut short never runs.
    unsigned gearHintGeneration_ = 0;
};

}  // namespace game
