/*
 * Works the settings card and the name prompt as a player would, with taps, keys and typed text,
 * then checks the profile, the sprites, the car's label and the scene loads. The helpers build on
 * each other: a submitted name opens the card, then the prompt, types, waits a frame and presses
 * OK. Tests that run through several scenes destroy the HUD and let a frame pass before the next
 * case. The rules for what a typed name means are also checked directly through NameSubmit,
 * without a HUD.
 */
#include "game/ui/SettingsPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/profile/ProfileLimits.h"
#include "game/publisher/TuningKeys.h"
#include "game/track/GhostCar.h"
#include "game/vehicle/FinishXlines.h"
#include "game/vehicle/Player.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

// Adds to the HUD fixture the steps the tests share. The helpers press by screen position, so a
// button has to be shown and laid out before it is pressed.
class SettingsPanelTest : public HudFixture {
protected:
    // Averages corners 0 and 2, which lie on a diagonal: (10, 20) and (30, 60) give (20, 40).
    static glm::vec2 Centre(const engine::GameObject& o) {
        const auto c = o.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }
    void Press(const engine::GameObject& o) { Tap(Centre(o)); }
    // Press and release each get a frame of their own, so pressing the same key twice in a row
    // counts as two presses.
    void PressKey(engine::Key key) {
        input->KeyDown(key);
        Frame();
        input->KeyUp(key);
        Frame();
    }
    // The panel comes from the current race, whichever HUD is passed in.
    SettingsPanel& Settings(HUD&) { return *TheRace().settings; }
    // Letters need the field of a normal scene: a cheat build's takes numbers only.
    HUD& StartNamingScene(int level) {
        return StartScene(level, [](HUD& h) { h.PreRace()->isCheatBuild = false; });
    }
    // The name field reference points at a child object; the InputField component sits on its
    // parent.
    static engine::InputField& Field(HUD& hud) {
        return *hud.PreRace()->enterNameField->transform().Parent()->gameObject().GetComponent<engine::InputField>();
    }
    // Needs the pre-race screen, where the settings button is. A failed ASSERT in here returns
    // from this helper only, so the calling test carries on after it.
    void OpenSettings(HUD& hud) {
        Press(*hud.PreRace()->settingsButton);
        ASSERT_TRUE(Shown(Settings(hud).settingsPanel));
    }
    // Types a name the way a player does: open the panel from the settings, type, press OK.
    void SubmitName(HUD& hud, const std::string& name) {
        OpenSettings(hud);
        Press(*Settings(hud).enterNameButton);
        ASSERT_TRUE(Shown(hud.PreRace()->enterNamePanel));
        ASSERT_TRUE(Field(hud).IsFocused()) << "the prompt takes the keyboard at once";
        ui->TypeText(name);
        // OK is not interactable until something is typed. This frame lets the typed text reach
        // the button before the press.
        Frame();
        Press(Settings(hud).submitButton->gameObject());
    }
    // A car whose label the submit renames, shaped as the car templates build it.
    engine::Text* CarLabel() {
        engine::GameObject* car = world->CreateObject("Car");
        car->SetActive(false);  // the car's own rules stay out of these tests
        auto* player = car->AddComponent<Player>();
        // The text sits two levels below the canvas, under a holder. The player is given the
        // canvas and the race the player, so the label can be reached from TheRace().
        engine::GameObject* canvas = world->CreateObject("NameCanvas");
        engine::GameObject* holder = world->CreateObject("Holder", &canvas->transform());
        engine::GameObject* label = world->CreateObject("Label", &holder->transform());
        player->nameCanvas = canvas;
        TheRace().player = player;
        return label->AddComponent<engine::Text>();
    }
};

// One loop drives all four toggles through pointers to the profile's getters and setters and to
// the panel's images. The card is opened once and stays open for all sixteen presses.
TEST_F(SettingsPanelTest, EachToggleFlipsOneAndZeroAndLeavesAnyOtherValue) {
    struct Row {
        const char* name;
        int (Profile::*read)() const;
        void (Profile::*write)(int);
        engine::Ref<engine::Image> SettingsPanel::*image;
    };
    const Row rows[] = {{"vibration", &Profile::Vibration, &Profile::SetVibration, &SettingsPanel::b_Vib},
                        {"sound", &Profile::SoundLevel, &Profile::SetSoundLevel, &SettingsPanel::b_Sound},
                        {"drive mode", &Profile::DriveMode, &Profile::SetDriveMode, &SettingsPanel::b_DriveMode},
                        {"ghost car", &Profile::GhostCar, &Profile::SetGhostCar, &SettingsPanel::b_Ghost}};
    struct Case {
        int from;
        int to;
    };
    // 1 and 0 swap; 2 and 7 stand for values the toggle does not own, which a press must leave
    // alone.
    const Case cases[] = {{1, 0}, {0, 1}, {2, 2}, {7, 7}};
    HUD& hud = StartScene(2);
    SettingsPanel& settings = Settings(hud);
    OpenSettings(hud);
    for (const Row& row : rows) {
        engine::Image& image = *(settings.*row.image);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.name) + " from " + std::to_string(c.from));
            (TheProfile().*row.write)(c.from);
            // The value was written straight to the profile, so the sprite is set by hand to
            // match: sprite 1 for a value of 1, sprite 0 for the rest. From 2 the image starts on
            // sprite 0 and must still show it after the press.
            settings.onoffSprites[c.from == 1 ? 1 : 0].ApplyTo(image);  // what it showed before
            const UiSprite before = settings.onoffSprites[c.from == 1 ? 1 : 0];
            Press(image.gameObject());
            EXPECT_EQ((TheProfile().*row.read)(), c.to);
            if (c.to == 0 || c.to == 1) {
                // The sprite's index is the new value itself: 0 for off, 1 for on.
                EXPECT_TRUE(settings.onoffSprites[static_cast<size_t>(c.to)].IsShownBy(image));
            } else {
                EXPECT_TRUE(before.IsShownBy(image)) << "a value other than 0 or 1 leaves the toggle as it is";
            }
        }
    }
}

TEST_F(SettingsPanelTest, TheDriveModeToggleShowsThisRacesModeAndSaysItIsForThisRace) {
    const struct {
        const char* swipe;
        int mode;
        bool faded;
    } cases[] = {{"false", 1, false}, {"true", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before the scene starts, because the profile is expected to hold the matching mode
        // as soon as StartScene returns: "false" gives 1, "true" gives 2.
        TheSession().tuning.Set("driveModeM_swipeDrive", c.swipe);
        HUD& hud = StartScene(2);
        SettingsPanel& settings = Settings(hud);
        ASSERT_EQ(TheProfile().DriveMode(), c.mode);
        // Mode 2 is neither on nor off for this toggle, so it is told by an alpha below 1; the
        // sprite is checked for mode 1 only.
        EXPECT_EQ(settings.b_DriveMode->color.a < 1.0f, c.faded);
        if (!c.faded) {
            EXPECT_TRUE(settings.onoffSprites[1].IsShownBy(*settings.b_DriveMode));
        }
        const engine::GameObject& row = settings.b_DriveMode->transform().Parent()->gameObject();
        // One text anywhere under the row with the phrase is enough, so the wording around it can
        // change freely.
        bool saysThisRace = false;
        for (const engine::Text* t : row.GetComponentsInChildren<engine::Text>(true)) {
            saysThisRace = saysThisRace || t->text.find("this race") != std::string::npos;
        }
        EXPECT_TRUE(saysThisRace);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(SettingsPanelTest, SoundOffSilencesTheConfettiSourcesAtOnceAndOnBringsThemBack) {
    // Makes a source at the confetti volume. A null tag leaves it untagged, which is how the music
    // differs from the two confetti sources.
    auto source = [this](const char* name, const char* tag) {
        engine::GameObject* o = world->CreateObject(name);
        if (tag) o->SetTag(tag);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->SetVolume(FinishXlines::kConfettiVolume);
        return s;
    };
    engine::AudioSource* left = source("ConfettiLeft", "Confetti");
    engine::AudioSource* right = source("ConfettiRight", "Confetti");
    engine::AudioSource* music = source("Music", nullptr);
    TheProfile().SetSoundLevel(1);
    HUD& hud = StartScene(2);
    OpenSettings(hud);
    Press(Settings(hud).b_Sound->gameObject());
    EXPECT_EQ(TheProfile().SoundLevel(), 0);
    EXPECT_EQ(left->volume(), 0.0f);
    EXPECT_EQ(right->volume(), 0.0f);
    // The music starts at the same volume as the confetti, so only the missing tag can explain why
    // it is left alone.
    EXPECT_EQ(music->volume(), FinishXlines::kConfettiVolume) << "only the confetti";
    Press(Settings(hud).b_Sound->gameObject());
    EXPECT_EQ(left->volume(), FinishXlines::kConfettiVolume);
    EXPECT_EQ(right->volume(), FinishXlines::kConfettiVolume);
}

TEST_F(SettingsPanelTest, TheNameButtonShowsFromLevelTwo) {
    for (const int level : {1, 2, 9}) {
        SCOPED_TRACE(level);
        HUD& hud = StartScene(level);
        OpenSettings(hud);
        EXPECT_EQ(Shown(Settings(hud).enterNameButton), level >= 2);
        // Found by position, child 0 and then its child 1, so reordering the card's children
        // breaks this press.
        Press(Settings(hud).settingsPanel->transform().GetChild(0)->GetChild(1)->gameObject());  // the close button
        EXPECT_FALSE(Shown(Settings(hud).settingsPanel));
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// The prompt opens at exactly level 3, and only while the name is unset or still "You". Levels 2
// and 4 guard both sides of that level, and "Ada" shows that a chosen name keeps it shut.
TEST_F(SettingsPanelTest, TheNamePromptOpensByItselfAtLevelThreeForYouOnly) {
    const struct {
        int level;
        const char* name;
        bool opens;
    } cases[] = {{3, nullptr, true}, {3, "You", true}, {3, "Ada", false}, {2, "You", false}, {4, "You", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + (c.name ? c.name : "(none)"));
        // A fresh store drops the name of the case before; without it the nullptr case would
        // depend on its place in the table.
        store = engine::MemoryStore();
        if (c.name) TheProfile().SetUsername(c.name);
        HUD& hud = StartScene(c.level);
        EXPECT_EQ(Shown(hud.PreRace()->enterNamePanel), c.opens);
        EXPECT_EQ(Field(hud).IsFocused(), c.opens);
        EXPECT_FALSE(Settings(hud).submitButton->Interactable()) << "nothing typed yet";
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(SettingsPanelTest, SubmitNamesTheCarAndAppliesTheHiddenCodesOfTheSetting) {
    struct Case {
        const char* typed;
        const char* addCode;  // the settings' values; nullptr = not set, the built-in code
        const char* setCode;
        int coins;
    };
    // Each case starts from 1000 coins, so the total tells which code ran: 101000 is the add code
    // (1000 + 100000), 250 the set code, and 1000 neither.
    const Case cases[] = {
        {"473958213", nullptr, nullptr, 101000},
        {"mivka", nullptr, nullptr, 250},
        {"Mivka", nullptr, nullptr, 1000},   // case counts
        {"mivka ", nullptr, nullptr, 1000},  // the whole text
        {"abc123", "abc123", nullptr, 101000},
        {"473958213", "abc123", nullptr, 1000},  // a replaced code no longer works
        {"q", nullptr, "q", 250},
        {"mivka", nullptr, "", 1000},  // an empty value turns the code off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // Drops the codes set by the case before, so that nullptr really means the built-in code.
        TheSession().tuning.Clear();
        if (c.addCode) TheSession().tuning.Set("hiddenCodeAddCoins", c.addCode);
        if (c.setCode) TheSession().tuning.Set("hiddenCodeSetCoins", c.setCode);
        TheProfile().SetTotalCoin(1000);
        // Cars of earlier cases stay in the world; the race's player is the newest one, and its
        // label is the one checked.
        engine::Text* label = CarLabel();
        HUD& hud = StartNamingScene(2);
        SubmitName(hud, c.typed);
        const int expected = c.coins;
        EXPECT_EQ(TheProfile().TotalCoin(), expected);
        // The counter on screen has to follow the profile at once, without a new scene.
        EXPECT_EQ(hud.cashText->text, std::to_string(expected));
        EXPECT_EQ(TheProfile().Username(), c.typed) << "whatever is typed becomes the name";
        EXPECT_EQ(label->text, c.typed);
        EXPECT_FALSE(Shown(hud.PreRace()->enterNamePanel));
        EXPECT_EQ(TheProfile().Level(), 2);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// "25" and "0" in this build; the level jump exists only in a cheat build (REDLINE_CHEAT_BUILD),
// so the same test shows the other side when run there.
TEST_F(SettingsPanelTest, ALevelNumberJumpsOnlyInACheatBuild) {
    int loads = 0;
    // The registered scene builds nothing and only counts its loads, so a level jump shows up as a
    // count of one.
    world->Scenes().Register(0, "Race", [&loads](engine::World&) { ++loads; });
    world->LoadSceneNow(0);
    // The load just above is the test's own and must not count as a jump.
    loads = 0;
    const struct {
        const char* typed;
        bool jumps;
    } cases[] = {{"25", kCheatBuild}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TheProfile().SetLevel(2);
        loads = 0;
        HUD& hud = StartScene(2);
        ASSERT_EQ(hud.PreRace()->isCheatBuild, kCheatBuild) << "the build sets the scene's switch";
        SubmitName(hud, c.typed);
        EXPECT_EQ(TheProfile().Username(), c.typed);
        EXPECT_EQ(TheProfile().Level(), c.jumps ? 25 : 2);
        EXPECT_EQ(loads, c.jumps ? 1 : 0);
        // The HUD is destroyed by hand only when no scene load took place.
        if (!c.jumps) world->Destroy(&hud.gameObject());
        Frame();
    }
}

// Keeps two tables in step: a hidden code whose key is missing from the tuning keys, or whose
// default differs from the built-in code, fails here.
TEST_F(SettingsPanelTest, TheHiddenCodesAreRegisteredTuningKeysWithTheBuiltInCodesAsDefaults) {
    for (const NameSubmit::HiddenCode& code : NameSubmit::kHiddenCodes) {
        const TuningKey* row = TuningKeys::Find(code.tuningKey, "SettingsPanel");
        ASSERT_NE(row, nullptr) << code.tuningKey;
        EXPECT_EQ(row->kind, TuningKind::Word);
        EXPECT_EQ(row->defaultText, code.builtInCode);
    }
}

TEST(NameSubmitCoins, TheAddCodeStopsAtTheCoinCapInsteadOfWrapping) {
    const NameSubmit::HiddenCode& add = NameSubmit::kHiddenCodes[0];
    ASSERT_EQ(add.effect, NameSubmit::Effect::AddCoins);
    EXPECT_EQ(NameSubmit::Apply(add, 5), 5 + add.amount);
    // One coin below the cap, the add code's 100000 would overshoot by 99999; the result has to be
    // the cap itself.
    EXPECT_EQ(NameSubmit::Apply(add, ProfileLimits::kMaxCoins - 1), ProfileLimits::kMaxCoins);
}

// Decide takes the cheat switch as an argument, so both sides can be checked whichever build the
// test runs in.
TEST_F(SettingsPanelTest, NumbersDecideTheJumpInEitherBuild) {
    const NameSubmit::Codes codes = NameSubmit::BuiltInCodes();
    const struct {
        const char* typed;
        bool cheat;
        // Only a whole number above zero with nothing after it gives a level, and only with the
        // switch on. "7x" fails on its tail, and 99999999999 is beyond a 32-bit int.
        std::optional<int> level;
    } cases[] = {{"25", true, 25},           {"25", false, std::nullopt}, {"0", true, std::nullopt},
                 {"-4", true, std::nullopt}, {"7x", true, std::nullopt},  {"99999999999", true, std::nullopt},
                 {"", true, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.cheat ? " cheat" : " normal"));
        const NameSubmit::Outcome out = NameSubmit::Decide(c.typed, codes, c.cheat);
        EXPECT_EQ(out.jumpLevel, c.level);
        EXPECT_EQ(out.code, nullptr);
    }
    // A code wins over a number, in either build.
    EXPECT_EQ(NameSubmit::Decide("473958213", codes, true).code, &NameSubmit::kHiddenCodes[0]);
    // The code is made of digits and fits in an int, so without this order it could also be taken
    // for a level.
    EXPECT_FALSE(NameSubmit::Decide("473958213", codes, true).jumpLevel);
}

// Of the 26 letters typed the field keeps the first 20, "A" to "t". The rest are dropped while
// typing, so the profile and the car's label get the same short name.
TEST_F(SettingsPanelTest, TheNameFieldTakesTwentyCharactersAndReturnSubmits) {
    engine::Text* label = CarLabel();
    HUD& hud = StartNamingScene(2);
    OpenSettings(hud);
    Press(*Settings(hud).enterNameButton);
    ui->TypeText("Abcdefghijklmnopqrstuvwxyz");
    Frame();
    EXPECT_EQ(Field(hud).GetText(), "Abcdefghijklmnopqrst");
    EXPECT_TRUE(Settings(hud).submitButton->Interactable()) << "typing makes OK pressable";
    ui->Submit();
    Frame();
    EXPECT_EQ(TheProfile().Username(), "Abcdefghijklmnopqrst");
    EXPECT_EQ(label->text, "Abcdefghijklmnopqrst");
    EXPECT_FALSE(Shown(hud.PreRace()->enterNamePanel));
}

// The name is 17 characters long, so the limit of twenty does not cut it. A single run that still
// holds the tags and is not bold shows that they were neither applied nor stripped.
TEST_F(SettingsPanelTest, ANameWithMarkupIsShownOnTheCarAsTyped) {
    engine::Text* label = CarLabel();
    HUD& hud = StartNamingScene(2);
    SubmitName(hud, "<b><color=red>Ada");
    EXPECT_EQ(TheProfile().Username(), "<b><color=red>Ada");
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "<b><color=red>Ada");
    EXPECT_FALSE(label->Runs()[0].style.bold);
}

// Escape acts on one layer at a time. The first press opens the settings, the next closes the
// prompt standing over them, and the third closes the settings.
TEST_F(SettingsPanelTest, EscapeClosesTheTopPanelAndOpensTheSettingsBeforeTheRace) {
    HUD& hud = StartScene(2);
    SettingsPanel& settings = Settings(hud);
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(Shown(settings.settingsPanel));
    Press(*settings.enterNameButton);
    ASSERT_TRUE(Shown(hud.PreRace()->enterNamePanel));
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown(hud.PreRace()->enterNamePanel));
    EXPECT_TRUE(Shown(settings.settingsPanel)) << "one panel at a time";
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown(settings.settingsPanel));

    TapToPlay(hud);
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown(settings.settingsPanel)) << "not once the race layout shows";
}

// On the open card the arrow keys pick a row (shown by its lit plate) and shift nothing;
// Return or Space presses it. The ghost's toggle hides this race's ghost at once.
TEST_F(SettingsPanelTest, TheKeysPickARowOfTheOpenCardAndPressIt) {
    HUD& hud = StartScene(2);
    SettingsPanel& settings = Settings(hud);
    // Built from an empty run: the test needs only an object whose visibility the toggle can
    // change.
    GhostCar& ghost = GhostCar::Build(*world, GhostRun{});
    TheProfile().SetGhostCar(1);
    PressKey(engine::Key::Escape);
    ASSERT_TRUE(Shown(settings.settingsPanel));
    EXPECT_TRUE(TheRace().panelTakesKeys);
    // An opened card starts with no row picked, so a stray Return cannot flip a setting.
    EXPECT_FALSE(settings.KeyRow().has_value());
    PressKey(engine::Key::Return);
    EXPECT_EQ(TheProfile().Vibration(), 1) << "nothing is pressed before a row is picked";
    // Five presses for rows 0 to 3 run past the end; a pick that wrapped around would not finish
    // on row 3.
    for (int i = 0; i < 5; ++i) PressKey(engine::Key::Down);
    ASSERT_EQ(settings.KeyRow(), 3) << "the last row holds the pick";
    // The lit plate is the image on the toggle's parent, not the toggle itself.
    auto plateAlpha = [](const engine::Ref<engine::Image>& toggle) {
        return toggle->transform().Parent()->gameObject().GetComponent<engine::Image>()->color.a;
    };
    EXPECT_FLOAT_EQ(plateAlpha(settings.b_Ghost), SettingsPanel::kKeyRowAlpha);
    EXPECT_FLOAT_EQ(plateAlpha(settings.b_Vib), SettingsPanel::kRowAlpha);
    PressKey(engine::Key::Return);
    EXPECT_EQ(TheProfile().GhostCar(), 0);
    EXPECT_TRUE(settings.onoffSprites[0].IsShownBy(*settings.b_Ghost));
    EXPECT_FALSE(ghost.gameObject().ActiveInHierarchy());
    PressKey(engine::Key::Space);
    EXPECT_EQ(TheProfile().GhostCar(), 1);
    EXPECT_TRUE(ghost.gameObject().ActiveInHierarchy());
    // W moves the pick up like an arrow key: three presses take it from row 3 to row 0, the
    // vibration row.
    PressKey(engine::Key::W);
    PressKey(engine::Key::W);
    PressKey(engine::Key::W);
    ASSERT_EQ(settings.KeyRow(), 0);
    PressKey(engine::Key::Return);
    EXPECT_EQ(TheProfile().Vibration(), 0);
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown(settings.settingsPanel));
    EXPECT_FALSE(TheRace().panelTakesKeys) << "the closed card gives the keys back to the gears";
}

// Takes away one obstacle at a time, first the focused field, then the prompt, then the settings,
// and expects the race to start only after the last is gone.
TEST_F(SettingsPanelTest, TheSpaceBarStartsNoRaceBehindAPanel) {
    HUD& hud = StartScene(3);  // the prompt opens by itself for "You"
    ASSERT_TRUE(Field(hud).IsFocused());
    PressKey(engine::Key::Space);
    EXPECT_TRUE(Shown(hud.PreRace()->ttpPanel)) << "no tap to play from the keyboard while typing";
    // With the focus gone but the prompt still open, only the panel itself can hold the space bar
    // back.
    Field(hud).Unfocus();
    PressKey(engine::Key::Space);
    EXPECT_TRUE(Shown(hud.PreRace()->ttpPanel)) << "nor while the prompt stands over the tap area";
    // The first Escape closes the prompt and the second, with nothing open, opens the settings.
    PressKey(engine::Key::Escape);
    PressKey(engine::Key::Escape);
    ASSERT_TRUE(Shown(Settings(hud).settingsPanel));
    PressKey(engine::Key::Space);
    EXPECT_TRUE(Shown(hud.PreRace()->ttpPanel)) << "nor behind the settings";
    PressKey(engine::Key::Escape);
    PressKey(engine::Key::Space);
    EXPECT_FALSE(Shown(hud.PreRace()->ttpPanel)) << "with every panel closed the space bar plays";
}

}  // namespace
}  // namespace game::test
