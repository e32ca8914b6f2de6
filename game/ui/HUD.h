#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"
#include "game/ui/CoinFlight.h"

namespace game {

class PreRaceScreen;
class RaceReadouts;
class ResultCard;

// The heads-up display of the race scene, on the race canvas: the canvas fit, the tuning the
// screens and the race read when the scene starts, and the top bar's coin counter. The screens
// of one race are components beside it on the canvas, each in its own file with its own
// widgets: the pre-race screen (PreRaceScreen), the in-race readouts (RaceReadouts) and the
// result card (ResultCard). The scene is reloaded for every race, so all of this runs once per
// race. Parts of the race reach the screens through the race (RaceContext) and its events.
//
//   Awake  registers with the race and the ad placement (its banner goes here), ScreenResolutionArranger
//   Start  SetValues (before the screens start: they follow it on the same object)
//
// HudBuilder creates the canvas, the widgets and these components by code and fills the fields.
class HUD : public engine::Component, public AdScreens {
public:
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
    void OnApplicationFocus(bool focused) override;

    // Creation: fits the canvas scaler on this object to the screen's aspect.
    void ScreenResolutionArranger();
    // Start: the tuning below, the drive mode it implies and the level status a race begins with.
    void SetValues();

    // The screens beside this component (null while unbuilt).
    [[nodiscard]] PreRaceScreen* PreRace() const;
    [[nodiscard]] RaceReadouts* Readouts() const;
    [[nodiscard]] ResultCard* Result() const;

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

    // The top bar's coin counter, on every screen.
    engine::Ref<engine::Text> cashText;
    // Where the banner goes, along the bottom edge; the ad manager shows and hides it.
    engine::Ref<engine::GameObject> bannerObject;
    [[nodiscard]] bool HasBannerArea() const override { return static_cast<bool>(bannerObject); }
    void ShowBannerArea(bool shown) override;
    // The coin bursts of payouts, on a layer above every panel.
    engine::Ref<CoinFlight> coinFlight;
};

}  // namespace game
