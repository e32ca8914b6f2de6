#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/ui/CheatBuild.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ShopHUD.h"
#include "game/vehicle/FinishXlines.h"
#include "game/track/GhostCar.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
// Looks at the whole hierarchy, so a panel that is active under a hidden parent counts as closed.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }

// The scene reference points at the text, while the input field sits on its parent. Null when the
// text, the parent or the component is missing.
engine::InputField* FieldOf(const engine::Ref<engine::Text>& text) {
    engine::Transform* parent = text ? text->transform().Parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<engine::InputField>() : nullptr;
}

}  // namespace

// Also serves as the test for whether a value can be toggled: 0 gives 1, 1 gives 0, and 2 gives
// empty.
std::optional<int> SettingsPanel::Toggled(int value) {
    if (value == 0) return 1;
    if (value == 1) return 0;
    return std::nullopt;
}

void SettingsPanel::Start() {
    ShowToggle(b_Ghost.Get(), Session(*this).profile.GhostCar());
    const RemoteConfig& tuning = Session(*this).tuning;
    for (size_t i = 0; i < NameSubmit::kHiddenCodes.size(); ++i) {
        const NameSubmit::HiddenCode& row = NameSubmit::kHiddenCodes[i];
        hiddenCodes[i] = tuning.Get(row.tuningKey, row.builtInCode);
    }
    // The mode of this race, which the tuning has just chosen; the swipe and tap modes have no
    // easy-tap choice, and the toggle says so by fading.
    if (engine::Image* toggle = b_DriveMode.Get()) {
        const int mode = Session(*this).profile.DriveMode();
        if (Toggled(mode)) {
            ShowToggle(toggle, mode);
        } else {
            toggle->color.a = lockedToggleAlpha;
        }
    }
    if (engine::InputField* field = FieldOf(enterNameField)) {
        field->characterLimit = kNameCharacterLimit;
        const engine::Ref<SettingsPanel> self(this);
        field->onValueChanged.AddListener([self](const std::string&) {
            if (SettingsPanel* s = self.Get()) s->SubmitButtonActivater();
        });
        field->onSubmit.AddListener([self](const std::string&) {
            SettingsPanel* s = self.Get();
            if (s && s->submitButton && s->submitButton->Interactable()) s->NameSetupAndPanelCloser();
        });
    }
}

bool SettingsPanel::PreRaceScreenShown() const {
    const RaceContext& race = Race(*this);
    const PreRaceScreen* screen = race.preRace.Get();
    // The race must not have started and the tap-to-play panel must be visible; either one alone
    // isn't enough to let Escape open the settings.
    return race.state == GameState::BeforeStart && screen && Shown(screen->ttpPanel);
}

void SettingsPanel::Update() {
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    if (UseCardKeys(*input)) return;
    const bool escape = input->GetKeyDown(engine::Key::Escape);
    // P is a letter of a name being typed, never a pause, while a panel is open.
    const bool pauseKey = input->GetKeyDown(engine::Key::P) && !PanelOpen();
    if (!escape && !pauseKey) return;
    // One press, one meaning: an open panel closes first (the settings over the pause too).
    if (escape && CloseTopPanel()) return;
    if (PausePanel* pause = Race(*this).pause.Get(); pause && pause->TogglePause()) return;
    if (escape && PreRaceScreenShown()) SettingsButtonHandleEvent();
}

bool SettingsPanel::PanelOpen() const { return Shown(enterNamePanel) || Shown(settingsPanel); }

bool SettingsPanel::CloseTopPanel() {
    // The shop stands over the pre-race screen; one Escape closes it and opens nothing behind.
    // A draw still flashing ends at once with the close, as with the shop's own X.
    if (ShopHUD* shop = Race(*this).shop.Get(); shop && shop->gameObject().ActiveInHierarchy()) {
        shop->ShopPanelCloserHandleEvent();
        return true;
    }
    if (Shown(enterNamePanel)) {
        NameChangePanelCloserHandleEvent();
        return true;
    }
    if (Shown(settingsPanel)) {
        SettingsButtonCloserHandleEvent();
        return true;
    }
    return false;
}

std::optional<glm::vec2> SettingsPanel::CloseButtonScreenPoint() const {
    for (const auto& [panel, closer] :
         {std::pair{&enterNamePanel, &nameCloser}, std::pair{&settingsPanel, &settingsCloser}}) {
        if (!Shown(*panel) || !Shown(*closer)) continue;
        const auto* rect = (*closer)->GetComponent<engine::RectTransform>();
        if (!rect) return std::nullopt;
        const auto c = rect->GetWorldCorners();
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }
    return std::nullopt;
}

// --- settings panel ---

void SettingsPanel::SettingsButtonHandleEvent() {
    SetShown(settingsPanel, true);
    Race(*this).panelTakesKeys = true;
    keyRow_.reset();
    ShowKeyRow();
    const int level = Session(*this).profile.Level();
    if (level >= 2) SetShown(enterNameButton, true);
    if (level == 1) SetShown(enterNameButton, false);
}

void SettingsPanel::SettingsButtonCloserHandleEvent() {
    SetShown(settingsPanel, false);
    Race(*this).panelTakesKeys = false;
}

std::vector<SettingsPanel::KeyRowEntry> SettingsPanel::KeyRows() const {
    std::vector<KeyRowEntry> rows;
    for (const auto& [toggle, press] : {std::pair{&b_Vib, &SettingsPanel::VibrationButtonHandleEvent},
                                        std::pair{&b_Sound, &SettingsPanel::SoundButtonHandleEvent},
                                        std::pair{&b_DriveMode, &SettingsPanel::DriveModeButtonHandleEvent},
                                        std::pair{&b_Ghost, &SettingsPanel::GhostCarButtonHandleEvent}}) {
        // The plate of the row is the toggle's parent.
        engine::Transform* row = *toggle ? (*toggle)->transform().Parent() : nullptr;
        engine::Image* plate = row ? row->gameObject().GetComponent<engine::Image>() : nullptr;
        if (plate) rows.push_back({plate, press});
    }
    return rows;
}

bool SettingsPanel::UseCardKeys(const engine::Input& input) {
    // Only the card itself: the name panel over it types, and a closed card takes nothing.
    if (!Shown(settingsPanel) || Shown(enterNamePanel)) return false;
    const std::vector<KeyRowEntry> rows = KeyRows();
    if (rows.empty()) return false;
    const int count = static_cast<int>(rows.size());
    const bool up = input.GetKeyDown(engine::Key::Up) || input.GetKeyDown(engine::Key::W);
    const bool down = input.GetKeyDown(engine::Key::Down) || input.GetKeyDown(engine::Key::S);
    const bool press = input.GetKeyDown(engine::Key::Return) || input.GetKeyDown(engine::Key::Space);
    if (up || down) {
        // The first key picks the row at its end of the card; the next ones move the pick.
        if (!keyRow_) {
            keyRow_ = down ? 0 : count - 1;
        } else {
            keyRow_ = std::clamp(*keyRow_ + (down ? 1 : -1), 0, count - 1);
        }
        ShowKeyRow();
        return true;
    }
    if (press && keyRow_) {
        (this->*rows[static_cast<size_t>(*keyRow_)].press)();
        return true;
    }
    return false;
}

void SettingsPanel::ShowKeyRow() const {
    const std::vector<KeyRowEntry> rows = KeyRows();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].background->color.a = keyRow_ && static_cast<size_t>(*keyRow_) == i ? kKeyRowAlpha : kRowAlpha;
}

void SettingsPanel::ShowToggle(engine::Image* image, int value) const {
    if (image && value >= 0 && value < static_cast<int>(onoffSprites.size()))
        onoffSprites[static_cast<size_t>(value)].ApplyTo(*image);
}

// One press of a toggle: the profile value flips and its image follows; empty when the value
// was neither 0 nor 1, which the press leaves alone.
std::optional<int> SettingsPanel::Flip(int (Profile::*read)() const, void (Profile::*write)(int),
                                       const engine::Ref<engine::Image>& image) {
    Profile& profile = Session(*this).profile;
    const std::optional<int> next = Toggled((profile.*read)());
    // Leaves before the write, so a drive mode of 2 or 3 survives a press on the faded toggle.
    if (!next) return std::nullopt;
    (profile.*write)(*next);
    ShowToggle(image.Get(), *next);
    return next;
}

void SettingsPanel::VibrationButtonHandleEvent() { Flip(&Profile::Vibration, &Profile::SetVibration, b_Vib); }

void SettingsPanel::SoundButtonHandleEvent() {
    // The confetti is updated only when the value really flipped, and with the new level, not the
    // old one.
    if (const auto next = Flip(&Profile::SoundLevel, &Profile::SetSoundLevel, b_Sound)) ApplySoundToConfetti(*next);
}

// Lasts until the race scene loads again, when the tuning keys choose the mode anew.
void SettingsPanel::DriveModeButtonHandleEvent() { Flip(&Profile::DriveMode, &Profile::SetDriveMode, b_DriveMode); }

void SettingsPanel::GhostCarButtonHandleEvent() {
    const std::optional<int> next = Flip(&Profile::GhostCar, &Profile::SetGhostCar, b_Ghost);
    if (!next) return;
    // Off hides this race's ghost at once; on brings back one built for the race (a race
    // started with the ghost off has none until the next).
    if (GhostCar* ghost = world().FindObjectOfType<GhostCar>(/*includeInactive=*/true))
        ghost->gameObject().SetActive(*next == 1);
}

void SettingsPanel::ApplySoundToConfetti(int soundLevel) {
    // Just level 1 is audible; other values give 0. Sources are silenced by volume and not
    // stopped, so switching the sound back on only has to restore the volume.
    const float volume = soundLevel == 1 ? FinishXlines::kConfettiVolume : 0.0f;
    for (engine::GameObject* o : world().FindObjectsWithTag(FinishXlines::kFinishConfettiTag)) {
        for (engine::AudioSource* source : o->GetComponents<engine::AudioSource>()) source->SetVolume(volume);
    }
}

// --- name panel ---

void SettingsPanel::NameChangeHandleEvent() {
    SetShown(enterNamePanel, true);
    // The panel is shown first so that the field is active when it takes the focus.
    if (engine::InputField* field = FieldOf(enterNameField)) field->Focus();
}

void SettingsPanel::NameChangePanelCloserHandleEvent() { SetShown(enterNamePanel, false); }

void SettingsPanel::SubmitButtonActivater() {
    // Only ever switches the button on. The change itself is the trigger; the text isn't examined.
    if (engine::Button* submit = submitButton.Get(); submit && !submit->Interactable()) submit->SetInteractable(true);
}

void SettingsPanel::RenameCarLabel(const std::string& name) const {
    const Player* player = Race(*this).player.Get();
    const engine::GameObject* canvas = player ? player->nameCanvas.Get() : nullptr;
    const engine::Transform* holder = canvas ? canvas->transform().GetChild(0) : nullptr;
    const engine::Transform* label = holder ? holder->GetChild(0) : nullptr;
    // Shown as typed: a name is never markup.
    if (auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr)
        text->text = engine::RichText::Escape(name);
}

void SettingsPanel::NameSetupAndPanelCloser() {
    const engine::InputField* field = FieldOf(enterNameField);
    // Prefers the input field's own text, then the bare text component, then an empty name.
    const std::string typed = field ? field->GetText() : (enterNameField ? enterNameField->text : std::string());
    Profile& profile = Session(*this).profile;
    // The profile keeps the text exactly as typed; escaping is applied only to the label. This
    // comes before the code check, so an entered code also becomes the name.
    profile.SetUsername(typed);
    RenameCarLabel(typed);
    SetShown(enterNamePanel, false);

    PreRaceScreen* screen = Race(*this).preRace.Get();
    // Both switches are needed, the build's and the scene's. Without a pre-race screen this is
    // false.
    const bool cheat = kCheatBuild && screen && screen->isCheatBuild;
    const NameSubmit::Outcome outcome = NameSubmit::Decide(typed, hiddenCodes, cheat);
    if (outcome.code) {
        profile.SetTotalCoin(NameSubmit::Apply(*outcome.code, profile.TotalCoin()));
        if (engine::Text* cash = cashText.Get()) cash->text = std::to_string(profile.TotalCoin());
        // The coin total has just changed, so the upgrade buttons are redrawn to match it.
        if (screen) {
            screen->ShowEngineUpgrade();
            screen->ShowCoolerUpgrade();
            screen->ShowTransmissionUpgrade();
        }
        // A code ends the handling here, so one submission can't also jump to a level.
        return;
    }
    if (outcome.jumpLevel) {
        // Stored before the reload, so the reloaded scene starts from the new level.
        profile.SetLevel(*outcome.jumpLevel);
        world().Scenes().ReloadActiveScene();
    }
}

}  // namespace game
