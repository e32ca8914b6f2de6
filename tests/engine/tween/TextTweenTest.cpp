/*
 * Runs text tweens and inspects the strings they hand to their setter. The fixture's recorder
 * keeps each string in call order, and the tests then look at the last one or at the whole
 * sequence. Two helpers read the markup independently of the engine: one verifies that tags and
 * letters are whole, the other strips the tags. Linear easing makes the number of typed characters
 * follow directly from the elapsed time.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

// Checks what a text widget would be handed: every '<' opens a whole tag of the source's
// vocabulary, tags nest and are all closed, and no UTF-8 letter is cut.
::testing::AssertionResult WellFormed(std::string_view s) {
    std::vector<std::string> open;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte from 0xC0 up leads a letter of two, three or four bytes, and those after the lead
        // must have 10 as their top bits. For "ş", two bytes long, one such byte is looked for.
        if (c >= 0xC0) {
            const size_t length = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2);
            for (size_t k = 1; k < length; ++k) {
                if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                    return ::testing::AssertionFailure() << "letter cut at byte " << i << " of \"" << s << "\"";
                }
            }
        }
        if (s[i] != '<') continue;
        const size_t close = s.find('>', i);
        if (close == std::string_view::npos) return ::testing::AssertionFailure() << "tag cut in \"" << s << "\"";
        std::string_view tag = s.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        // Cuts the value off, so "color=#ff0000" becomes "color"; without a '=' find gives npos
        // and the whole tag is the name.
        const std::string name(tag.substr(0, tag.find('=')));
        if (name != "color" && name != "b" && name != "size") {
            return ::testing::AssertionFailure() << "unknown tag <" << tag << "> in \"" << s << "\"";
        }
        if (!closing) {
            // Open names form a stack, so a closing tag has to match the innermost one:
            // "<b><size=30></b>" fails at "</b>".
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return ::testing::AssertionFailure() << "</" << name << "> closes nothing in \"" << s << "\"";
        } else {
            open.pop_back();
        }
        // Continue after the tag; the loop's own increment steps over the '>'.
        i = close;
    }
    if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> left open in \"" << s << "\"";
    return ::testing::AssertionSuccess();
}

// Drops the tags and keeps the remaining bytes, so sizes taken from the result are in bytes, not
// letters. Expects a '>' after every '<'.
std::string Visible(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            i = s.find('>', i);
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

class TextTweenTest : public TweenFixture {
protected:
    Tweens::TextSetter Record() {
        // Captures the fixture, which outlives the tweens' steps in a test, and stores a copy of
        // each string.
        return [this](const std::string& s) { shown.push_back(s); };
    }
    std::vector<std::string> shown;
};

TEST_F(TextTweenTest, TypingNeverCutsATagAndEndsOnTheWholeText) {
    const std::string name = "<color=#ff0000>Ahmet</color> <b>Işık</b><size=30>!</size>";
    Tweens::Text(nullptr, Record(), name, 1.0f, TweenLink{}).SetEase(Ease::Linear);
    Run(1.0f);
    // Has to be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), name);
    const std::string fullText = Visible(name);
    size_t previous = 0;
    for (const std::string& s : shown) {
        EXPECT_TRUE(WellFormed(s));
        const std::string visible = Visible(s);
        // Compares as many bytes of the full text as are visible now, so a wrong or reordered
        // letter fails even when the length is right.
        EXPECT_EQ(fullText.compare(0, visible.size(), visible), 0) << "\"" << s << "\" is not a prefix";
        // Typing forwards may repeat a length here but must not take letters back.
        EXPECT_GE(visible.size(), previous);
        previous = visible.size();
    }
    // The empty start, then one call per character typed (five, a space, four and a '!'), none repeated.
    EXPECT_EQ(shown.size(), 12u);
}

TEST_F(TextTweenTest, TypesOverTheTextThatWasThere) {
    std::string text = "Player";
    Tweens::Text([&text] { return text; }, [&text](const std::string& s) { text = s; }, "Bob", 0.75f, TweenLink{})
        .SetEase(Ease::Linear);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        // Three letters in 0.75 seconds make one letter per frame. Each typed letter covers one
        // old letter, and what is left of the longer old text goes away only on the last frame.
        Run(0.25f, 0.25f);
        frames.push_back(text);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"Blayer", "Boayer", "Bob"}));
}

TEST_F(TextTweenTest, ScrambleWithNumeralsFillsTheRestWithDigits) {
    // Fixes the random sequence, so a failure shows the same digits again.
    Random::InitState(11);
    Tweens::Text(nullptr, Record(), "<b>1500</b>", 1.0f, TweenLink{}, true, ScrambleMode::Numerals)
        .SetEase(Ease::Linear);
    // A quarter of four characters: the "1" is typed and three places are left to fill.
    Run(0.25f, 0.25f);
    ASSERT_EQ(shown.size(), 1u);
    const std::string quarter = shown.back();
    // The bold tag closes right after the typed part, so the filler digits stand outside it.
    EXPECT_EQ(quarter.rfind("<b>1</b>", 0), 0u) << quarter;
    const std::string visible = Visible(quarter);
    ASSERT_EQ(visible.size(), 4u) << quarter;
    EXPECT_EQ(visible.find_first_not_of("0123456789"), std::string::npos) << quarter;
    // Three more frames finish the text, and no filler may remain.
    Run(0.75f, 0.25f);
    EXPECT_EQ(shown.back(), "<b>1500</b>");
}

TEST_F(TextTweenTest, CustomScrambleCharactersStayWhole) {
    Tweens::Text(nullptr, Record(), "abcd", 1.0f, TweenLink{}, false, ScrambleMode::Custom, "★☆").SetEase(Ease::Linear);
    // Half of four letters: "ab" is typed and two places hold filler.
    Run(0.5f, 0.25f);
    ASSERT_FALSE(shown.empty());
    const std::string half = shown.back();
    ASSERT_EQ(half.rfind("ab", 0), 0u);
    std::string_view rest = std::string_view(half).substr(2);
    int stars = 0;
    while (!rest.empty()) {
        ASSERT_TRUE(rest.starts_with("★") || rest.starts_with("☆")) << half;
        // Both stars take three bytes in UTF-8. The check above has just matched one, so three
        // bytes are there to remove.
        rest.remove_prefix(3);
        ++stars;
    }
    EXPECT_EQ(stars, 2);
}

TEST_F(TextTweenTest, YoyoTypesBackOut) {
    Tweens::Text(nullptr, Record(), "<b>GO</b>", 0.5f, TweenLink{}).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Each leg has two frames and two letters, so every frame adds or removes one. Back at the
    // start the string is fully empty, with no tag pair left behind.
    Run(1.0f, 0.25f);
    EXPECT_EQ(shown, (std::vector<std::string>{"<b>G</b>", "<b>GO</b>", "<b>G</b>", ""}));
}

}  // namespace
}  // namespace engine::test
