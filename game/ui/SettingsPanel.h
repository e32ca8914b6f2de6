#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/Profile.h"
#include "game/ui/NameSubmit.h"
#include "game/ui/UiSprite.h"

namespace engine {
class Input;
}

namespace game {

// The pre-race settings: a panel of four on/off toggles (vibration, sound, the easy-tap drive
// mode, the ghost car) with, from level 2 on, a button to the name panel, where the name above the
// player's car is typed. Every value it writes is a profile value and persists at once. The
// builder binds its handlers to the buttons; Escape closes the open panel, or opens the settings
// while the pre-race screen waits for the tap. On the open card the arrow keys (or W/S) pick a
// row and Return or Space presses it.
class SettingsPanel : public engine::Component {
public:
    // The name field's own limit: a name that fits the label above the car.
    static constexpr int kNameCharacterLimit = 20;

    // --- scene references ---
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> enterNameButton;
    // [0] off, [1] on.
    std::array<UiSprite, 2> onoffSprites;
    // The vibration toggle's picture ("b_": a button's image).
    engine::Ref<engine::Image> b_Vib;
    engine::Ref<engine::Image> b_Sound;
    engine::Ref<engine::Image> b_DriveMode;
    engine::Ref<engine::Image> b_Ghost;
    engine::Ref<engine::GameObject> enterNamePanel;
    // The text of the name input field; the field is its parent.
    engine::Ref<engine::Text> enterNameField;
    engine::Ref<engine::Button> submitButton;
    // The panels' close buttons.
    engine::Ref<engine::GameObject> settingsCloser;
    engine::Ref<engine::GameObject> nameCloser;
    engine::Ref<engine::Text> cashText;
    // A toggle row's plate, and the row the keys have picked.
    static constexpr float kRowAlpha = 0.05f;
    static constexpr float kKeyRowAlpha = 0.24f;
    // How the drive-mode toggle looks while the mode is one it cannot change (2 or 3).
    float lockedToggleAlpha = 0.35f;

    // The hidden codes in force, read from tuning when the panel starts.
    NameSubmit::Codes hiddenCodes = NameSubmit::BuiltInCodes();

    // After the HUD, whose start writes this race's drive mode. The pre-race screen (the race's
    // preRace) holds the test-build switch a level jump needs besides a cheat build, and the
    // upgrade buttons a coin code refreshes.
    SettingsPanel() { executionOrder_ = 1; }

    void Start() override;
    void Update() override;

    // Settings panel.
    void SettingsButtonHandleEvent();
    void SettingsButtonCloserHandleEvent();
    void VibrationButtonHandleEvent();
    void SoundButtonHandleEvent();
    void DriveModeButtonHandleEvent();
    // Also shows or hides the ghost of this race at once, when it has one.
    void GhostCarButtonHandleEvent();
    // Name panel.
    void NameChangeHandleEvent();
    void NameChangePanelCloserHandleEvent();
    // Bound to the name field's change of value.
    void SubmitButtonActivater();
    // The submit button (and the return key in the field while it can be pressed).
    void NameSetupAndPanelCloser();

    // The settings or the name panel stands over the screen.
    [[nodiscard]] bool PanelOpen() const;
    // Closes the name panel if it is open, else the settings panel; false when neither was.
    bool CloseTopPanel();
    // Where a pointer closes the open panel (the name panel first), in window pixels; empty
    // while neither is open. A computer player uses it to get to the tap to play.
    [[nodiscard]] std::optional<glm::vec2> CloseButtonScreenPoint() const;

    // What a toggle does to a profile value: 1 and 0 swap, anything else stays.
    [[nodiscard]] static std::optional<int> Toggled(int value);
    // Every confetti source of the scene at the volume the sound level asks for.
    void ApplySoundToConfetti(int soundLevel);

    // The row the keys would press, counted down the card from 0; none before a key is used.
    [[nodiscard]] std::optional<int> KeyRow() const { return keyRow_; }

private:
    struct KeyRowEntry {
        engine::Image* background;
        void (SettingsPanel::*press)();
    };
    [[nodiscard]] std::vector<KeyRowEntry> KeyRows() const;
    // Arrow keys and Return on the open card; true when a key was one of them.
    bool UseCardKeys(const engine::Input& input);
    void ShowKeyRow() const;
    void ShowToggle(engine::Image* image, int value) const;
    std::optional<int> Flip(int (Profile::*read)() const, void (Profile::*write)(int),
                            const engine::Ref<engine::Image>& image);
    void RenameCarLabel(const std::string& name) const;
    [[nodiscard]] bool PreRaceScreenShown() const;

    std::optional<int> keyRow_;
};

}  // namespace game
