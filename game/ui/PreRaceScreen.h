#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/CheatBuild.h"
#include "game/ui/UiSprite.h"

namespace game {

class HUD;
class ShopHUD;
class UpgradePanel;

// The screen before the race: the level caption and strip, the settings and shop buttons, the
// upgrade panel, the name entry and the tap to play that hands over to the race layout.
//
//   Start  SetStartStatus, StructureSorter (after the HUD has read the tuning)
//   Update the space bar taps to play while the tap-to-play area shows
class PreRaceScreen : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void SetStartStatus();
    void StructureSorter();

    // The player tapped the tap-to-play area.
    void TapToPlayHandleEvent();
    // Shows the start lights; their sequence starts the race at green.
    void CountDownForStart();

    // Where a pointer has to land to tap to play: the prompt inside the tap-to-play area, in
    // window pixels. Empty while the area is hidden or unset.
    [[nodiscard]] engine::RectTransform* TapToPlayTarget() const;
    [[nodiscard]] std::optional<glm::vec2> TapToPlayScreenPoint() const;

    // Opens the settings panel.
    void SettingsButtonHandleEvent();
    // Refreshes of the upgrade buttons.
    void ShowEngineUpgrade();
    void ShowTransmissionUpgrade();
    void ShowCoolerUpgrade();

    // --- Car shop ---
    // Takes the scene's shop: its balance, car and close reach back here.
    void AttachShop(ShopHUD& shop);
    // The shop button: the shop covers this screen, the car makes way for the turntable.
    void ShopButtonHandleEvent();
    // The shop closed: this screen again, with the car chosen and its upgrades.
    void ShopClosed();

    engine::Ref<engine::Text> t_Level;
    // Full-screen tap area; its prompt is `tapToPlayPrompt`.
    engine::Ref<engine::GameObject> ttpPanel;
    engine::Ref<engine::RectTransform> tapToPlayPrompt;
    engine::Ref<engine::GameObject> settingsButton;
    // Its first child is the badge that marks a new car.
    engine::Ref<engine::GameObject> shopButton;
    engine::Ref<engine::GameObject> bottomUpgradePanel;
    // The three upgrade buttons on bottomUpgradePanel, and the shop the shop button opens.
    engine::Ref<UpgradePanel> upgradePanel;
    engine::Ref<ShopHUD> shop;
    engine::Ref<engine::GameObject> rocketStartButton;
    engine::Ref<engine::GameObject> enterNamePanel;
    // The text of the name input field; the field is its parent.
    engine::Ref<engine::Text> enterNameField;
    // The vibration toggle's picture ("b_": a button's image).
    engine::Ref<engine::Image> b_Vib;
    engine::Ref<engine::Image> b_Sound;
    // [0] off, [1] on.
    std::array<UiSprite, 2> onoffSprites;
    // The scene's test-build switch, on in a cheat build: the name field takes numbers only.
    bool isCheatBuild = kCheatBuild;

    // Level strip: one knob per level of the boss cycle.
    engine::Ref<engine::GameObject> structurePanel;
    engine::Ref<engine::Slider> structureSlider;
    engine::Ref<engine::HorizontalLayoutGroup> structureLayout;
    // [0] current boss level, [1] current level, [2] passed, [3] boss ahead, [4] level ahead.
    std::array<UiSprite, 5> knobSprites;

    // The knobs StructureSorter made, in strip order.
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& StripKnobs() const { return stripKnobs_; }

private:
    [[nodiscard]] const HUD& Hud() const;
    // Hands the upgrade panel its prices and switches from the HUD's tuning.
    void ConfigureUpgradePanel();
    void StopStripPulses();
    void ShowTutorialFinger(int gearIndex);
    void StartNitroCountdown();
    void SetCameraRaceOffset();

    std::vector<engine::Ref<engine::GameObject>> stripKnobs_;
    std::vector<engine::TweenHandle> stripPulses_;
};

}  // namespace game
