/*
 * Tests a single-line text field from its character filter up to caret and selection work. The
 * filter is checked as a table without a world; the rest taps the field for focus, queues text and
 * keys through the UI, and runs a Frame to apply them in order. Results are read in three places:
 * the field's own text, the label that shows it with a caret, and the change and end-of-edit
 * events gathered by the fixture. Caret tests find their pointer positions by laying out the label
 * as it is shown at that moment.
 */
#include "engine/ui/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"

namespace engine::test {
namespace {

using Type = InputField::ContentType;

// A limit of 0 means no limit. expected is the whole text after typing, including current.
struct AppendCase {
    const char* current;
    const char* typed;
    Type type;
    int limit;
    const char* expected;
};

class AppendTable : public ::testing::TestWithParam<AppendCase> {};

// Characters are judged one at a time against what is already there, so a refused one does not
// stop those after it. "-3" typed after "5" loses the minus, which is accepted just at the start,
// and gives "53".
TEST_P(AppendTable, FiltersEachCharacterAsItWouldBeTyped) {
    const AppendCase& c = GetParam();
    EXPECT_EQ(InputField::Append(c.current, c.typed, c.type, c.limit), c.expected)
        << "typing \"" << c.typed << "\" after \"" << c.current << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTable,
    ::testing::Values(
        AppendCase{"", "12a3", Type::IntegerNumber, 0, "123"}, AppendCase{"", "-12", Type::IntegerNumber, 0, "-12"},
        AppendCase{"", "--1", Type::IntegerNumber, 0, "-1"}, AppendCase{"5", "-3", Type::IntegerNumber, 0, "53"},
        AppendCase{"", "1-2", Type::IntegerNumber, 0, "12"}, AppendCase{"", "4 7.3e9", Type::IntegerNumber, 0, "4739"},
        AppendCase{"", "١٢3", Type::IntegerNumber, 0, "3"},  // only ASCII digits
        AppendCase{"", "473958213999", Type::IntegerNumber, 9, "473958213"},
        AppendCase{"-", "12", Type::IntegerNumber, 2, "-1"},  // the minus counts towards the limit
        AppendCase{"", "mivka", Type::Standard, 0, "mivka"},
        AppendCase{"", "a\nb\tc", Type::Standard, 0, "abc"},  // one line, no control keys
        AppendCase{"", "abcdef", Type::Standard, 4, "abcd"},
        AppendCase{"", "I\xC5\x9F\xC4\xB1k", Type::Standard, 3, "I\xC5\x9F\xC4\xB1"},  // limits count characters
        AppendCase{"ab", "cd", Type::Standard, 2, "ab"}));

// A field with a label inside it. The label and its Text exist before the InputField is added, and
// the tests read the shown text from that label although the fixture does not assign
// textComponent.
class TextEntry : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas();
    GameObject* fieldObject = MakeRect("field", canvas, {0, 0}, {600, 120});
    GameObject* label = MakeRect("label", fieldObject, {0, 0}, {580, 100}, false);
    Text* text = label->AddComponent<Text>();
    InputField* field = fieldObject->AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    TextEntry() {
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    // The world outlives these members, and a focused field ends its edit when the world
    // disables it on the way out.
    ~TextEntry() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
};

// Text typed without focus is dropped, not kept for later: "ignored" does not turn up after the
// tap.
TEST_F(TextEntry, TypingNeedsFocusWhichAClickGives) {
    ui.TypeText("ignored");
    Frame();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(ui.WantsTextInput());

    Tap(ScreenCentre(fieldObject));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    ui.TypeText("Ay");
    // The literal is split because a hex escape takes as many hex digits as follow, and the letter
    // e would be read as one of them.
    ui.TypeText(
        "\xC5\x9F"
        "e");
    ui.Backspace();
    Frame();
    EXPECT_EQ(field->GetText(), "Ay\xC5\x9F");
    ui.Backspace();  // removes the whole two-byte character
    Frame();
    EXPECT_EQ(field->GetText(), "Ay");
    // One change per call, not per character: two typed pieces and two backspaces make four
    // entries.
    EXPECT_THAT(changes, ::testing::ElementsAre("Ay",
                                                "Ay\xC5\x9F"
                                                "e",
                                                "Ay\xC5\x9F", "Ay"));
    EXPECT_EQ(text->text, "Ay|") << "shown with the caret while focused";
    EXPECT_FALSE(text->richText) << "typed markup must show as typed";
}

TEST_F(TextEntry, ATextGivenAfterCreationStillShowsMarkupAsTyped) {
    GameObject* other = MakeRect("other", fieldObject, {0, 0}, {580, 100}, false);
    Text* shown = other->AddComponent<Text>();
    field->textComponent = shown;  // set by the builder after the field woke up
    Tap(ScreenCentre(fieldObject));
    ui.TypeText("<b>Ada");
    Frame();
    EXPECT_EQ(shown->text, "<b>Ada|");
    EXPECT_FALSE(shown->richText);
}

// The filter runs before the limit counts: "-", "1", "2" are taken, "x" is dropped without using a
// place, and "3" is the fourth character, so the last "4" no longer fits. SetText goes through the
// same filter, which turns "98abc76" into "9876".
TEST_F(TextEntry, IntegerFieldFiltersPastedText) {
    field->contentType = Type::IntegerNumber;
    field->characterLimit = 4;
    Tap(ScreenCentre(fieldObject));
    ui.TypeText("-12x34");
    Frame();
    EXPECT_EQ(field->GetText(), "-123");
    field->SetText("98abc76");
    EXPECT_EQ(field->GetText(), "9876");
}

TEST_F(TextEntry, SubmitOrAPressElsewhereEndsTheEdit) {
    Tap(ScreenCentre(fieldObject));
    ui.TypeText("You");
    ui.Submit();
    // Waits in the same frame as the submit but comes after it, so it finds the field without
    // focus and is lost.
    ui.TypeText("more");
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "You");
    EXPECT_EQ(text->text, "You");
    EXPECT_THAT(ends, ::testing::ElementsAre("You"));

    Tap(ScreenCentre(label));  // a press on a child of the field keeps it focused
    ASSERT_TRUE(field->IsFocused());
    Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    // The second edit changed nothing, yet its end is reported too.
    EXPECT_THAT(ends, ::testing::ElementsAre("You", "You"));
}

TEST_F(TextEntry, HidingTheFieldEndsTheEditAndLetsGoOfTheKeyboard) {
    Tap(ScreenCentre(fieldObject));
    ui.TypeText("ab");
    Frame();
    fieldObject->SetActive(false);
    // Checked before another Frame: switching the object off ends the edit at once and reports the
    // text typed so far.
    EXPECT_THAT(ends, ::testing::ElementsAre("ab"));
    EXPECT_FALSE(ui.WantsTextInput());
    ui.TypeText("c");
    Frame();
    EXPECT_EQ(field->GetText(), "ab");
}

// The hint goes away on focus even though the field is still empty, and stays away after the
// submit because there is text by then.
TEST_F(TextEntry, PlaceholderShowsOnlyWhenEmptyAndIdle) {
    GameObject* hint = MakeRect("hint", fieldObject, {0, 0}, {580, 100}, false);
    Text* placeholder = hint->AddComponent<Text>("Enter name");
    field->placeholder = placeholder;
    Frame();
    EXPECT_TRUE(placeholder->Enabled());
    Tap(ScreenCentre(fieldObject));
    EXPECT_FALSE(placeholder->Enabled());
    ui.TypeText("x");
    ui.Submit();
    Frame();
    EXPECT_FALSE(placeholder->Enabled());
}

// The caret and selection through the pointer and the keys, on centred text as the name field
// shows it.
class CaretEntry : public TextEntry {
protected:
    // The frame runs so that the field has settled before a test measures the label.
    CaretEntry() {
        text->alignment = TextAnchor::MiddleCenter;
        Frame();
    }

    // Window point of a gap between shown characters (0 = before the first), as shown now.
    glm::vec2 Gap(int shownIndex) {
        // Lays the label out again with its present text, so the caret mark counts as a shown
        // character and shifts the indices after it. An index past the last gap throws through
        // at() instead of giving a wrong point.
        const auto placed = RectTransform::LayoutOf(*label);
        TextLayout::Result r;
        text->Layout(UiFonts::Of(world), placed.rect, placed.PixelScale(), r);
        return placed.ToScreen({r.penX.at(static_cast<size_t>(shownIndex)), 0.0f});
    }
    // The middle of a shown character.
    glm::vec2 Middle(int shownIndex) { return (Gap(shownIndex) + Gap(shownIndex + 1)) * 0.5f; }

    // Press and release are delivered in one frame; a Gap taken before the call still refers to
    // the text shown at that time.
    void Press(glm::vec2 p) {
        input.PointerDown(p);
        input.PointerUp(p);
        Frame();
    }
};

// Gap 2 of "Ayla" lies between "y" and "l". Focusing adds the caret mark to the centred text and
// so moves the letters, but the press has to be resolved against the layout the user aimed at.
TEST_F(CaretEntry, APressPutsTheCaretInTheGapUnderIt) {
    field->SetText("Ayla");
    Frame();
    Press(Gap(2));  // aimed at the text as shown before the press focused it
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(field->Buffer().Caret(), 2);
    EXPECT_EQ(text->text, "Ay|la");
    ui.TypeText("X");
    Frame();
    EXPECT_EQ(field->GetText(), "AyXla");
    EXPECT_EQ(text->text, "AyX|la");

    Press(Gap(0));
    ui.TypeText("M");
    Frame();
    // The label now shows "M|AyXla", where the caret mark takes index 1, so index 6 is the final
    // "a".
    Press(Middle(6) + glm::vec2(2, 0));  // right half of the last letter: the caret goes after it
    ui.TypeText("!");
    Frame();
    EXPECT_EQ(field->GetText(), "MAyXla!");
}

// Drags from after "P" to before "e", which selects "lay", and then types over it.
TEST_F(CaretEntry, ADragSelectsAndTypingReplacesTheSelection) {
    field->SetText("Player");
    Press(Gap(6));
    Frame();
    // Leaves just the events of the drag and the replacement for the check at the end.
    changes.clear();
    input.PointerDown(Gap(1));
    Frame();
    input.PointerMove(Gap(5));  // shown "P|layer": gap 5 is between 'y' and 'e'
    Frame();
    input.PointerUp(Gap(5));
    Frame();
    EXPECT_EQ(field->Buffer().SelectedText(), "lay");

    // The band covers the selected letters and no others.
    GameObject* band = nullptr;
    // The field keeps its highlight as a child of the label, found here by name.
    for (Transform* c : label->transform().Children()) {
        if (c->gameObject().Name() == "Selection") band = &c->gameObject();
    }
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->ActiveInHierarchy());
    const auto corners = band->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, Gap(1).x, 0.5f);
    // "P", "l", "a" and "y" lie to the left of the band's right edge, which is gap 4 whether or
    // not a caret mark follows it.
    EXPECT_NEAR(corners[2].x, Gap(4).x, 0.5f);

    ui.TypeText("e");
    Frame();
    EXPECT_EQ(field->GetText(), "Peer");
    // Replacing a selection is one change: there is no separate report for the removed letters.
    EXPECT_THAT(changes, ::testing::ElementsAre("Peer"));
    EXPECT_FALSE(band->ActiveInHierarchy()) << "no selection, no band";
}

// Index 6 is the "l" of "Ali". The second position is measured again with the caret shown, which
// still falls within the same word. Backspace then removes the whole selection and leaves the
// space before it.
TEST_F(CaretEntry, ADoublePressSelectsTheWordUnderIt) {
    field->SetText("Fast Ali");
    Press(Middle(6));
    Press(Middle(6));
    EXPECT_EQ(field->Buffer().SelectedText(), "Ali");
    ui.Backspace();
    Frame();
    EXPECT_EQ(field->GetText(), "Fast ");
}

// The keys are queued together and must act in order: Home and two shifted Rights select "Pl",
// "Sl" makes it "Slayer", End and Left stop before the "r", and Delete removes it. Moving the
// caret and selecting report no change, so four entries remain.
TEST_F(CaretEntry, EditingKeysMoveTheCaretAndShiftSelects) {
    using Key = InputField::EditKey;
    Press(Gap(0));
    ui.TypeText("Player");
    ui.EditKey(Key::Home, false);
    ui.EditKey(Key::Right, true);
    ui.EditKey(Key::Right, true);
    ui.TypeText("Sl");
    ui.EditKey(Key::End, false);
    ui.EditKey(Key::Left, false);
    ui.EditKey(Key::Delete, false);
    Frame();
    EXPECT_EQ(field->GetText(), "Slaye");
    EXPECT_EQ(text->text, "Slaye|");
    ui.EditKey(Key::SelectAll, false);
    ui.TypeText("You");
    Frame();
    EXPECT_EQ(field->GetText(), "You");
    EXPECT_THAT(changes, ::testing::ElementsAre("Player", "Slayer", "Slaye", "You"));
}

// SelectAll followed by Backspace would empty a focused field, so the untouched "abc" shows that
// both were ignored, and the label has no caret mark either.
TEST_F(CaretEntry, AFieldThatIsNotFocusedIgnoresEditingKeys) {
    field->SetText("abc");
    ui.EditKey(InputField::EditKey::SelectAll, false);
    ui.Backspace();
    Frame();
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(text->text, "abc");
}

}  // namespace
}  // namespace engine::test
