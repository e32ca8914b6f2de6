#include "engine/ui/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

using Type = InputField::ContentType;

struct AppendCase {
    const char* current;
    const char* typed;
    Type type;
    int limit;
    const char* expected;
};

class AppendTable : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTable, FiltersEachCharacterAsItWouldBeTyped) {
    const AppendCase& c = GetParam();
    EXPECT_EQ(InputField::Append(c.current, c.typed, c.type, c.limit), c.expected)
        << "typing \"" << c.typed << "\" after \"" << c.current << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTable,
    ::testing::Values(
        AppendCase{"", "12a3", Type::IntegerNumber, 0, "123"},
        AppendCase{"", "-12", Type::IntegerNumber, 0, "-12"},
        AppendCase{"", "--1", Type::IntegerNumber, 0, "-1"},
        AppendCase{"5", "-3", Type::IntegerNumber, 0, "53"},
        AppendCase{"", "1-2", Type::IntegerNumber, 0, "12"},
        AppendCase{"", "4 7.3e9", Type::IntegerNumber, 0, "4739"},
        AppendCase{"", "١٢3", Type::IntegerNumber, 0, "3"},  // only ASCII digits
        AppendCase{"", "473958213999", Type::IntegerNumber, 9, "473958213"},
        AppendCase{"-", "12", Type::IntegerNumber, 2, "-1"},  // the minus counts towards the limit
        AppendCase{"", "mivka", Type::Standard, 0, "mivka"},
        AppendCase{"", "a\nb\tc", Type::Standard, 0, "abc"},  // one line, no control keys
        AppendCase{"", "abcdef", Type::Standard, 4, "abcd"},
        AppendCase{"", "I\xC5\x9F\xC4\xB1k", Type::Standard, 3, "I\xC5\x9F\xC4\xB1"},  // limits count characters
        AppendCase{"ab", "cd", Type::Standard, 2, "ab"}));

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

TEST_F(TextEntry, TypingNeedsFocusWhichAClickGives) {
    ui.TypeText("ignored");
    Frame();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(ui.WantsTextInput());

    Tap(ScreenCentre(fieldObject));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    ui.TypeText("Ay");
    ui.TypeText("\xC5\x9F" "e");
    ui.Backspace();
    Frame();
    EXPECT_EQ(field->GetText(), "Ay\xC5\x9F");
    ui.Backspace();  // removes the whole two-byte character
    Frame();
    EXPECT_EQ(field->GetText(), "Ay");
    EXPECT_THAT(changes, ::testing::ElementsAre("Ay", "Ay\xC5\x9F" "e", "Ay\xC5\x9F", "Ay"));
    EXPECT_EQ(text->text, "Ay|") << "shown with the caret while focused";
    EXPECT_FALSE(text->richText) << "typed markup must show as typed";
}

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
    EXPECT_THAT(ends, ::testing::ElementsAre("You", "You"));
}

TEST_F(TextEntry, HidingTheFieldEndsTheEditAndLetsGoOfTheKeyboard) {
    Tap(ScreenCentre(fieldObject));
    ui.TypeText("ab");
    Frame();
    fieldObject->SetActive(false);
    EXPECT_THAT(ends, ::testing::ElementsAre("ab"));
    EXPECT_FALSE(ui.WantsTextInput());
    ui.TypeText("c");
    Frame();
    EXPECT_EQ(field->GetText(), "ab");
}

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

}  // namespace
}  // namespace engine::test
