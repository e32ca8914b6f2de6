#include "engine/ui/TextEditBuffer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using Filter = TextEditBuffer::Filter;
using Move = TextEditBuffer::Move;

// A key script: "<" ">" Home "^" End "$" move the caret, the same after "+" hold shift;
// "B" backspace, "D" delete, "A" select all, "@n" a click at n, "+@n" a shift-click or drag to n,
// "W n" a double click at n, and anything in quotes is typed.
void Press(TextEditBuffer& b, const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        const bool extend = k.size() > 1 && k[0] == '+';
        const std::string key = extend ? k.substr(1) : k;
        if (key == "<")
            b.MoveCaret(Move::Left, extend);
        else if (key == ">")
            b.MoveCaret(Move::Right, extend);
        else if (key == "^")
            b.MoveCaret(Move::Home, extend);
        else if (key == "$")
            b.MoveCaret(Move::End, extend);
        else if (key == "B")
            b.Backspace();
        else if (key == "D")
            b.Delete();
        else if (key == "A")
            b.SelectAll();
        else if (key[0] == '@')
            b.SetCaret(std::stoi(key.substr(1)), extend);
        else if (key[0] == 'W')
            b.SelectWordAt(std::stoi(key.substr(1)));
        else if (key[0] == '"')
            b.Insert(key.substr(1, key.size() - 2));
        else
            FAIL() << "unknown key " << k;
    }
}

struct EditCase {
    const char* start;
    std::vector<std::string> keys;
    const char* text;
    int caret;
    int anchor;
    Filter filter = Filter::Standard;
    int limit = 0;
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTable, KeysEditAtTheCaretAndReplaceTheSelection) {
    const EditCase& c = GetParam();
    TextEditBuffer b;
    b.Assign(c.start);
    b.filter = c.filter;
    b.characterLimit = c.limit;
    Press(b, c.keys);
    std::string script;
    for (const auto& k : c.keys) script += k + " ";
    EXPECT_EQ(b.Text(), c.text) << script;
    EXPECT_EQ(b.Caret(), c.caret) << script;
    EXPECT_EQ(b.Anchor(), c.anchor) << script;
}

// "Şık" is three characters in five bytes.
#define SIK "\xC5\x9F\xC4\xB1k"

INSTANTIATE_TEST_SUITE_P(
    Scripts, EditTable,
    ::testing::Values(
        // Typing goes in at the caret, not at the end.
        EditCase{"Ayla", {"<", "<", "\"X\""}, "AyXla", 3, 3},
        EditCase{"Ayla", {"^", "\"M\"", "$", "\"!\""}, "MAyla!", 6, 6},
        // Backspace and delete take the character on their side of the caret.
        EditCase{"abc", {"<", "B"}, "ac", 1, 1}, EditCase{"abc", {"^", "D", "D"}, "c", 0, 0},
        EditCase{"abc", {"^", "B", "$", "D"}, "abc", 3, 3},
        // Caret moves step over whole letters.
        EditCase{SIK, {"<", "<", "B", "\"s\""}, "sık", 1, 1}, EditCase{SIK, {"@1", "+>", "\"i\""}, "\xC5\x9Fik", 2, 2},
        // Shift grows the selection from where it started; typing, backspace and delete replace it.
        EditCase{"Player", {"^", "+>", "+>", "\"Sl\""}, "Slayer", 2, 2},
        EditCase{"Player", {"+<", "+<", "+<", "B"}, "Pla", 3, 3}, EditCase{"Player", {"@2", "+$", "D"}, "Pl", 2, 2},
        EditCase{"Player", {"@4", "+^"}, "Player", 0, 4},
        EditCase{"Player", {"@4", "+^", "+>", "+>"}, "Player", 2, 4},  // shrinks from the caret's side
        // Without shift a selection collapses to the side moved towards.
        EditCase{"Player", {"@1", "+@4", "<"}, "Player", 1, 1}, EditCase{"Player", {"@1", "+@4", ">"}, "Player", 4, 4},
        EditCase{"Player", {"A", "\"You\""}, "You", 3, 3}, EditCase{"Player", {"A", "B"}, "", 0, 0},
        // Double click: a word, a run of spaces, or one sign.
        EditCase{"Fast Ali-Kaya", {"W6"}, "Fast Ali-Kaya", 8, 5}, EditCase{"Fast  Ali", {"W4"}, "Fast  Ali", 6, 4},
        EditCase{"Fast Ali-Kaya", {"W8"}, "Fast Ali-Kaya", 9, 8}, EditCase{"Hi " SIK, {"W4", "\"x\""}, "Hi x", 4, 4},
        // Clicks past either end land on the end.
        EditCase{"abc", {"@-3"}, "abc", 0, 0}, EditCase{"abc", {"@99", "+@-1"}, "abc", 0, 3},
        // The limit counts what stays once the selection is gone.
        EditCase{"abcd", {"\"ef\""}, "abcd", 4, 4, Filter::Standard, 4},
        EditCase{"abcd", {"@1", "+@3", "\"XYZ\""}, "aXYd", 3, 3, Filter::Standard, 4},
        EditCase{"abc",
                 {"^", "\"" SIK "\""},
                 "\xC5\x9F"
                 "abc",
                 1,
                 1,
                 Filter::Standard,
                 4},
        // Numbers: digits only, a minus only in front.
        EditCase{"12", {"^", "\"-\"", "\"-\""}, "-12", 1, 1, Filter::IntegerNumber},
        EditCase{"12", {"<", "\"-3x\""}, "132", 2, 2, Filter::IntegerNumber},
        EditCase{"-12", {"^", "\"-\""}, "-12", 0, 0, Filter::IntegerNumber},
        EditCase{"-12", {"A", "\"-7\""}, "-7", 2, 2, Filter::IntegerNumber},
        EditCase{"5", {"A", "\"" SIK "9\""}, "9", 1, 1, Filter::IntegerNumber},
        // Control characters never get in: the field is one line.
        EditCase{"ab", {"<", "\"\n\t\x7F\""}, "ab", 1, 1}));

TEST(TextEditBuffer, SelectedTextAndByteOffsetsFollowCharacters) {
    TextEditBuffer b;
    b.Assign("a" SIK "z");
    EXPECT_EQ(b.Length(), 5);
    b.SetCaret(1, false);
    b.SetCaret(3, true);
    EXPECT_EQ(b.SelectedText(), "\xC5\x9F\xC4\xB1");
    EXPECT_EQ(b.ByteOffset(3), 5u);
    EXPECT_EQ(b.ByteOffset(5), b.Text().size());
}

TEST(TextEditBuffer, AssignAppliesTheFilterAndLimitAndPutsTheCaretAtTheEnd) {
    TextEditBuffer b;
    b.filter = Filter::IntegerNumber;
    b.characterLimit = 9;
    b.Assign("47x39-58213999");
    EXPECT_EQ(b.Text(), "473958213");
    EXPECT_EQ(b.Caret(), 9);
    EXPECT_FALSE(b.HasSelection());
}

}  // namespace
}  // namespace engine::test
