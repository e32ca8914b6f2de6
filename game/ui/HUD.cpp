/*
 * Prepares what the race scene reads at its start. Awake registers the HUD with the race, fits the
 * canvas and announces its ad screens. Start runs one loop over a table of keys and member
 * pointers to fill the tuning fields, then hands two of them to the race and stores the drive mode
 * and level status in the profile. The fields hold only their creation defaults until SetValues
 * has run, so whatever needs the tuned values must start after it.
 */
#include "game/ui/HUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSession.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/ResultCard.h"

namespace game {
namespace {

using Read = HUD::TuningRead;
// Each fallback must have exactly the type of its field, because SetValues picks the variant's
// alternative by the field: a plain 0 for a float field would throw std::bad_variant_access. These
// fallbacks also replace the initialisers in the class, so with its key missing
// coefficientOfSpeedCost becomes 20, not 40.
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
// Must stay in ascending order, since the first band whose limit lies above the aspect is taken.
constexpr AspectBand kAspectBands[] = {
    {1.35f, {2048.0f, 2732.0f}},
    {1.62f, {1920.0f, 3072.0f}},
    {1.8f, {1404.0f, 2496.0f}},
    {2.2f, {1242.0f, 2688.0f}},
};

// Merges several lambdas into one callable, so that std::visit can choose among them by argument
// type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::span<const HUD::TuningRead> HUD::TuningReads() { return kTuningReads; }

std::optional<glm::vec2> HUD::ReferenceResolutionFor(float aspect) {
    // A 1080 x 1920 screen has an aspect of about 1.78, passes the first two limits and takes 1404
    // x 2496. The limits are exclusive: exactly 2.2 matches no band.
    for (const AspectBand& band : kAspectBands) {
        if (aspect < band.below) return band.reference;
    }
    return std::nullopt;
}

// Easy tap alone gives 1, easy tap with swipe gives 2, and no switch at all gives 0.
int HUD::DriveModeFor(bool easyTapDrive, bool swipeDrive, bool mTapDrive) {
    int mode = easyTapDrive ? 1 : 0;
    if (swipeDrive) mode = 2;
    if (mTapDrive) mode = 3;
    return mode;
}

void HUD::Awake() {
    Race(*this).hud = this;
    ScreenResolutionArranger();
    // Before the level manager's start asks for the banner: it goes into this screen's placeholder.
    if (AdManager* ads = AdSession::ManagerOf(*this)) ads->OnSceneStarted(AdScreensRef::Of(*this));
}

void HUD::OnApplicationFocus(bool focused) {
    if (AdManager* ads = AdSession::ManagerOf(*this)) ads->OnApplicationFocus(focused);
}

void HUD::ShowBannerArea(bool shown) {
    if (engine::GameObject* area = bannerObject.Get()) area->SetActive(shown);
}

void HUD::ScreenResolutionArranger() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const glm::vec2 screen = engine::Canvas::CurrentScreenSize(world());
    // Guards the division below; without a usable size the scaler keeps the scene's reference.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    if (const auto reference = ReferenceResolutionFor(screen.y / screen.x)) scaler->referenceResolution = *reference;
}

void HUD::Start() { SetValues(); }

void HUD::SetValues() {
    const RemoteConfig& config = Session(*this).tuning;
    for (const TuningRead& read : kTuningReads) {
        // The type of the member pointer selects the lambda, and with it both the config getter
        // and the kind of fallback.
        std::visit(
            Overloaded{
                [&](int HUD::*field) { this->*field = config.GetInt(read.key, std::get<int>(read.fallback)); },
                [&](float HUD::*field) { this->*field = config.GetFloat(read.key, std::get<float>(read.fallback)); },
                [&](bool HUD::*field) { this->*field = config.GetBool(read.key, std::get<bool>(read.fallback)); },
            },
            read.field);
    }
    // The index may come from outside the program, so -1 or 5 is turned into 0 here, before the
    // race receives it; the array holds five offsets, 0 to 4.
    if (cameraOffset < 0 || cameraOffset >= static_cast<int>(cameraOffsetArray.size())) cameraOffset = 0;
    // The car and the follow camera start after this and read these from the race.
    RaceContext& race = Race(*this);
    race.coefficientOfSpeed = coefficientOfSpeed;
    race.cameraOffset = cameraOffset;

    Profile& profile = Session(*this).profile;
    // Written at every start, so the settings toggle only lasts until the next race scene.
    profile.SetDriveMode(
        DriveModeFor(driveModeEasy_tapDriveLocal, driveModeM_swipeDriveLocal, driveModeM_tapDriveLocal));
    // A won race carries its 1 into this scene; anything else starts from 0.
    if (profile.LevelStatus() != 1) profile.SetLevelStatus(0);
}

// Searched anew on each call, so a screen added later is found as soon as it is there.
PreRaceScreen* HUD::PreRace() const { return GetComponent<PreRaceScreen>(); }
RaceReadouts* HUD::Readouts() const { return GetComponent<RaceReadouts>(); }
ResultCard* HUD::Result() const { return GetComponent<ResultCard>(); }

}  // namespace game
