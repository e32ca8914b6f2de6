#include "game/ui/PreRaceScreen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ShopHUD.h"
#include "game/ui/UpgradePanel.h"
#include "engine/ui/UiSystem.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/CameraController.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/Widgets.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/Player.h"
#include "game/ui/NitroScreen.h"

// Sections: start · level strip · tap to play · hooks of later screens · upgrade panel · car shop.

namespace game {
namespace {

// Level strip pictures, by knobSprites index.
enum KnobPicture { kCurrentBoss = 0, kCurrent = 1, kPassed = 2, kBossAhead = 3, kAhead = 4 };
constexpr glm::vec2 kBossKnobSize{160.0f, 160.0f};
constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 0.55f;
// Knobs the strip's width holds apart; a longer boss cycle shows the stretch around the current level.
constexpr int kMaxStripKnobs = 10;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Returns a reference, so callers read tuning without a null test; the component must therefore
// sit on an object that also carries a HUD.
const HUD& PreRaceScreen::Hud() const {
    // The HUD sits on the same canvas and starts first: its tuning is read by now.
    const HUD* hud = GetComponent<HUD>();
    assert(hud && "a screen is built beside the HUD on its canvas");
    return *hud;
}

// The upgrade panel gets its prices first, because SetStartStatus goes on to refresh the upgrade
// buttons through the same panel.
void PreRaceScreen::Start() {
    ConfigureUpgradePanel();
    SetStartStatus();
    StructureSorter();
}

// --- start ---

void PreRaceScreen::SetStartStatus() {
    const HUD& hud = Hud();
    SetActive(enterNamePanel, false);
    for (const auto* shown : {&settingsButton, &ttpPanel, &structurePanel}) SetActive(*shown, true);

    const Profile& profile = Session(*this).profile;
    const int level = profile.Level();
    if (level > 1) {
        SetActive(bottomUpgradePanel, true);
        if (profile.NewCarReady() == 1) {
            if (engine::GameObject* shop = shopButton.Get(); shop && shop->transform().ChildCount() > 0) {
                shop->transform().GetChild(0)->gameObject().SetActive(true);
            }
        }
        SetActive(shopButton, true);
        ShowEngineUpgrade();
        ShowTransmissionUpgrade();
        ShowCoolerUpgrade();
    }

    if (hud.enterNamePanelActiveLocal && level == hud.enterNamePanelOpenLevelLocal && profile.Username() == "You") {
        SetActive(enterNamePanel, true);
    }
    if (hud.rocketLaunchActivateLevelLocal != 0.0f && hud.rocketLaunchActivateLevelLocal <= static_cast<float>(level)) {
        SetActive(rocketStartButton, true);
    }

    if (engine::Text* field = enterNameField.Get()) {
        engine::Transform* parent = field->transform().Parent();
        if (auto* input = parent ? parent->gameObject().GetComponent<engine::InputField>() : nullptr) {
            // Test builds jump to a typed level number.
            input->contentType = isCheatBuild ? engine::InputField::ContentType::IntegerNumber
                                              : engine::InputField::ContentType::Standard;
        }
    }

    if (engine::Text* cash = hud.cashText.Get()) cash->text = std::to_string(profile.TotalCoin());
    if (engine::Text* caption = t_Level.Get()) caption->text = "LEVEL " + std::to_string(level);

    // The profile only ever holds 0 or 1 here; anything else leaves the toggle as it is.
    auto showToggle = [this](const engine::Ref<engine::Image>& image, int value) {
        if (image && value >= 0 && value < static_cast<int>(onoffSprites.size())) {
            onoffSprites[static_cast<size_t>(value)].ApplyTo(*image);
        }
    };
    showToggle(b_Vib, profile.Vibration());
    showToggle(b_Sound, profile.SoundLevel());
}

// --- level strip ---

void PreRaceScreen::StructureSorter() {
    // Cycles of D levels, the last of each a boss level.
    const LevelManager* manager = Race(*this).levelManager.Get();
    const int density = manager
                            ? manager->bossLevelDensityLocal
                            : Session(*this).tuning.GetInt("bossLevelDensity", LevelManager::kBossLevelDensityDefault);
    if (density < 2) return;
    const int level = Session(*this).profile.Level();
    int position = level % density;
    if (position <= 0) position += density;
    // Cycle positions 1..density; the knobs shown start at firstShown, one passed level before
    // the current one, and end on the boss once it is within reach.
    const int shown = std::min(density, kMaxStripKnobs);
    const int firstShown = std::clamp(position - 1, 1, density - shown + 1);

    if (engine::Slider* slider = structureSlider.Get()) {
        slider->SetValue(static_cast<float>(position - firstShown) / static_cast<float>(shown - 1));
    }
    engine::HorizontalLayoutGroup* layout = structureLayout.Get();
    if (!layout) return;

    const int cycleStart = level - (position - 1);
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* knob = world().Instantiate("LevelCircleKnob");
        if (!knob) return;
        knob->transform().SetParent(&layout->transform(), false);
        stripKnobs_.emplace_back(knob);

        const int cyclePosition = firstShown + i;
        const bool isBoss = cyclePosition == density;
        KnobPicture picture = kAhead;
        if (cyclePosition == position) {
            picture = isBoss ? kCurrentBoss : kCurrent;
        } else if (cyclePosition < position) {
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
            label->text = isBoss ? std::string() : std::to_string(cycleStart + cyclePosition - 1);
        }
        if (engine::Transform* trophy = knob->transform().Find("Trophy")) trophy->gameObject().SetActive(isBoss);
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
                      static_cast<float>(shown - 1);
}

void PreRaceScreen::StopStripPulses() {
    for (const engine::TweenHandle& pulse : stripPulses_) pulse.Kill();
    stripPulses_.clear();
}

// --- tap to play ---

void PreRaceScreen::TapToPlayHandleEvent() {
    // The launch nitro is an offer for the start only: bought later it would push from mid-race.
    for (const auto* hidden : {&settingsButton, &ttpPanel, &structurePanel, &bottomUpgradePanel, &rocketStartButton}) {
        SetActive(*hidden, false);
    }
    RaceReadouts* readouts = Hud().Readouts();
    if (readouts) readouts->ShowRaceLayout();
    StopStripPulses();

    // The speed-up boost has been built into this race's car already.
    Profile& profile = Session(*this).profile;
    profile.SetTutorial(0);
    profile.SetTryAgainBoost(0);

    const int level = profile.Level();
    const int driveMode = profile.DriveMode();
    if (level > 4) {
        CountDownForStart();
    } else {
        if (driveMode <= 1) ShowTutorialFinger(1);
        if (level != 1) {
            CountDownForStart();
        } else if (driveMode >= 2) {
            Race(*this).BeginRace();
        }
        // Level 1 in modes 0 and 1: the first touch of the lever starts the race.
    }

    if (driveMode == 2 && readouts) SetActive(readouts->inputPanelM, true);
    const float nitroLevel = Hud().nitroActivateLevelLocal;
    if (nitroLevel != 0.0f && nitroLevel <= static_cast<float>(level)) StartNitroCountdown();
    // Shown again when the lights turn green.
    if (Player* player = Race(*this).player.Get()) SetActive(player->nameCanvas, false);
    SetCameraRaceOffset();
    Session(*this).analytics.LevelStarted(level);
}

void PreRaceScreen::CountDownForStart() {
    if (RaceReadouts* readouts = Hud().Readouts()) SetActive(readouts->trafficLight, true);
}

// The shift tutorial's finger belongs to the knob of the pattern just shown.
void PreRaceScreen::ShowTutorialFinger(int gearIndex) {
    // Published as an event, so this screen needs no knowledge of who draws the finger.
    Race(*this).events.Publish(RaceEventKind::FingerWanted, gearIndex);
}

void PreRaceScreen::SetCameraRaceOffset() {
    auto* camera = world().FindObjectOfType<CameraController>();
    if (!camera) return;
    const HUD& hud = Hud();
    // A choice outside the array falls back to its nearest end: with three offsets, 7 becomes 2
    // and -1 becomes 0.
    const int choice = std::clamp(hud.cameraOffset, 0, static_cast<int>(hud.cameraOffsetArray.size()) - 1);
    camera->offset = hud.cameraOffsetArray[static_cast<size_t>(choice)];
}

// Falls back to the whole tap area when no prompt is set, so there is still a place to aim at.
engine::RectTransform* PreRaceScreen::TapToPlayTarget() const {
    if (engine::RectTransform* prompt = tapToPlayPrompt.Get()) return prompt;
    const engine::GameObject* panel = ttpPanel.Get();
    return panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
}

std::optional<glm::vec2> PreRaceScreen::TapToPlayScreenPoint() const {
    const engine::GameObject* panel = ttpPanel.Get();
    const engine::RectTransform* target = TapToPlayTarget();
    if (!panel || !panel->ActiveInHierarchy() || !target) return std::nullopt;
    const auto corners = target->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (500,
    // 400) give (300, 300).
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void PreRaceScreen::Update() {
    // Desktop habit: the space bar taps to play, through the same handler as the tap; not while
    // a name is typed, where it is a space, nor past a panel that stands over the tap area, as
    // a tap could not get there either.
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Space)) return;
    if (const auto* ui = world().GetSubsystem<engine::UiSystem>(); ui && ui->WantsTextInput()) return;
    if (const SettingsPanel* settings = Race(*this).settings.Get(); settings && settings->PanelOpen()) return;
    const engine::GameObject* panel = ttpPanel.Get();
    if (panel && panel->ActiveInHierarchy()) TapToPlayHandleEvent();
}

void PreRaceScreen::SettingsButtonHandleEvent() {
    if (SettingsPanel* settings = Race(*this).settings.Get()) settings->SettingsButtonHandleEvent();
}

// --- hooks of later screens ---
// Each is called where its screen takes part and does nothing until that screen is built.

// The in-race nitro button's countdown, run by the nitro screen.
void PreRaceScreen::StartNitroCountdown() {
    if (NitroScreen* nitro = Race(*this).nitro.Get()) nitro->StartNitroCountdown();
}
// --- upgrade panel ---

void PreRaceScreen::ShowEngineUpgrade() {
    if (UpgradePanel* panel = upgradePanel.Get()) panel->ShowEngineUpgrade();
}

void PreRaceScreen::ShowTransmissionUpgrade() {
    if (UpgradePanel* panel = upgradePanel.Get()) panel->ShowTransmissionUpgrade();
}

void PreRaceScreen::ShowCoolerUpgrade() {
    if (UpgradePanel* panel = upgradePanel.Get()) panel->ShowCoolerUpgrade();
}

void PreRaceScreen::ConfigureUpgradePanel() {
    UpgradePanel* panel = upgradePanel.Get();
    if (!panel) return;
    const HUD& hud = Hud();
    UpgradePurchases::Settings settings;
    settings.prices.base = {hud.baseOfSpeedCost, hud.baseOfGearBoxCost, hud.baseOfOfflineEarningCost,
                            hud.baseOfCoolerUpgradeCost};
    settings.prices.coefficient = {hud.coefficientOfSpeedCost, hud.coefficientOfGearBoxCost,
                                   hud.coefficientOfOflineEarningCost, hud.coefficientOfCoolerUpgradeCost};
    settings.cooler = {hud.engineBombTimeLocal, hud.engineCoolerUpgradeIncreaseAmountLocal};
    settings.rewardAdAfterUpgrade = hud.rewardAdAfterUpgrade;
    panel->Configure(settings);
    panel->onCoinsSpent = [self = engine::Ref<PreRaceScreen>(this)] {
        if (self) {
            if (engine::Text* cash = self->Hud().cashText.Get()) {
                widgets::PulseAndCount(*cash, Session(*self).profile.TotalCoin());
            }
        }
    };
}

// --- car shop ---

namespace {

// Looks up newPlayer at the moment of the call, so it acts on the car the level manager holds
// right then; without a manager or a car it does nothing.
void ShowPlayerCar(const engine::Component& any, bool shown) {
    const LevelManager* level = Race(any).levelManager.Get();
    if (engine::GameObject* car = level ? level->newPlayer.Get() : nullptr) car->SetActive(shown);
}

}  // namespace

void PreRaceScreen::AttachShop(ShopHUD& attached) {
    shop = &attached;
    Race(*this).shop = &attached;
    const engine::Ref<PreRaceScreen> self(this);
    attached.onCoinsChanged = [self] {
        if (!self) return;
        if (engine::Text* cash = self->Hud().cashText.Get())
            cash->text = std::to_string(Session(*self).profile.TotalCoin());
    };
    attached.onCarChanged = [self] {
        if (!self) return;
        // The won car waits behind the open shop; it is what the turntable shows anyway.
        if (LevelManager* level = Race(*self).levelManager.Get()) level->PlayerInstantiater();
        ShowPlayerCar(*self, false);
    };
    attached.onClosed = [self] {
        if (PreRaceScreen* screen = self.Get()) screen->ShopClosed();
    };
}

void PreRaceScreen::ShopButtonHandleEvent() {
    // The new-car mark is cleared as soon as the button is pressed, before the shop is looked up,
    // so the badge goes even when no shop is attached.
    Session(*this).profile.SetNewCarReady(0);
    if (engine::GameObject* button = shopButton.Get(); button && button->transform().ChildCount() > 0) {
        button->transform().GetChild(0)->gameObject().SetActive(false);
    }
    ShopHUD* open = shop.Get();
    // Leaves before the canvas is switched off; otherwise a missing shop would leave the player
    // with no screen at all.
    if (!open) return;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    ShowPlayerCar(*this, false);
    open->Open();
}

// Reached through the shop's onClosed callback. It undoes the canvas switch of
// ShopButtonHandleEvent, then rereads the balance and the upgrade buttons, since coins and car may
// both have changed in the shop.
void PreRaceScreen::ShopClosed() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    if (LevelManager* level = Race(*this).levelManager.Get()) level->PlayerInstantiater();
    if (engine::Text* cash = Hud().cashText.Get()) cash->text = std::to_string(Session(*this).profile.TotalCoin());
    ShowEngineUpgrade();
    ShowTransmissionUpgrade();
    ShowCoolerUpgrade();
}

}  // namespace game
