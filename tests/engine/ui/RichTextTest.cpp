/*
 * Checks how marked-up text is split into runs that each carry a colour, a weight and a size.
 * Table cases compare whole run lists against one base style, which applies wherever no tag is
 * open. Later tests try colour values alone, then send escaped text back through the parser to
 * show that it comes out unchanged.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

const TextStyle kBase{Color::white, false, 36.0f};

TextStyle With(Color c, bool bold, float size) { return {c, bold, size}; }

struct ParseCase {
    const char* source;
    std::vector<TextRun> expected;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, SplitsIntoStyledRuns) {
    const ParseCase& c = GetParam();
    const auto runs = RichText::Parse(c.source, kBase);
    // A wrong count stops the test here, because the loop below indexes both lists together.
    ASSERT_EQ(runs.size(), c.expected.size()) << c.source;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.expected[i].text) << c.source << " run " << i;
        EXPECT_EQ(runs[i].style, c.expected[i].style) << c.source << " run " << i;
    }
}

const Color kRed = Color::FromHex(0xff0000);
const Color kGreen = Color::FromHex(0x00ff00);

// Each row lists every run in order. In the GEAR row the size closer brings 72 back to 36 while
// bold stays on, so " UP" is bold at 36. Rejected markup stays in one run with the text around it,
// and a tag pair with nothing inside gives no run at all.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseTable,
    ::testing::Values(
        ParseCase{"LEVEL 7", {{"LEVEL 7", kBase}}},
        ParseCase{"<b>x3</b> prize", {{"x3", With(Color::white, true, 36)}, {" prize", kBase}}},
        // The inner colour wins and its closing tag brings the outer one back.
        ParseCase{
            "<color=red>a<color=#00ff00>b</color>c</color>d",
            {{"a", With(kRed, false, 36)}, {"b", With(kGreen, false, 36)}, {"c", With(kRed, false, 36)}, {"d", kBase}}},
        // Kinds nest independently.
        ParseCase{"<size=72><b>GEAR</size> UP</b>!",
                  {{"GEAR", With(Color::white, true, 72)}, {" UP", With(Color::white, true, 36)}, {"!", kBase}}},
        ParseCase{"<size=20><size=50>a</size>b</size>",
                  {{"a", With(Color::white, false, 50)}, {"b", With(Color::white, false, 20)}}},
        // Open tags run to the end.
        ParseCase{"<b>NEW CAR", {{"NEW CAR", With(Color::white, true, 36)}}},
        // Unknown tags, stray closers, bad values and lone brackets stay as written.
        ParseCase{"<i>x</i>", {{"<i>x</i>", kBase}}}, ParseCase{"</b>x", {{"</b>x", kBase}}},
        ParseCase{"<color=notacolour>x</color>", {{"<color=notacolour>x</color>", kBase}}},
        ParseCase{"<size=-3>x", {{"<size=-3>x", kBase}}}, ParseCase{"1 < 2", {{"1 < 2", kBase}}},
        ParseCase{"a<b", {{"a<b", kBase}}}, ParseCase{"<b></b>", {}}));

TEST(RichTextColor, ParsesHexWithAlphaAndNames) {
    const auto c = RichText::ParseColor("#ff800080");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->r, 1.0f, 1e-6f);
    // Eight digits are red, green, blue, alpha: 0x80 is 128, so green and alpha are both about
    // 0.502.
    EXPECT_NEAR(c->g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c->b, 0.0f, 1e-6f);
    EXPECT_NEAR(c->a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(RichText::ParseColor("orange"), Color::FromHex(0xffa500));
    EXPECT_EQ(RichText::ParseColor("#FFFFFF"), Color::white);
    // Names are case-sensitive although hex digits are not, and the three-digit short form is
    // refused. "#-12345" has the length of a valid colour, so it catches a number parser that
    // would accept a sign.
    for (const char* bad : {"#fff", "#12345g", "#", "", "Red", "#-12345"})
        EXPECT_FALSE(RichText::ParseColor(bad)) << bad;
}

TEST(RichTextColor, QuotedValuesAreAccepted) {
    const auto runs = RichText::Parse("<color=\"yellow\">$</color>", kBase);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style.color, Color::FromHex(0xffff00));
}

// Text from outside (a typed name) must come back exactly as typed, however it is marked up,
// and must not change the style of what follows it.
TEST(RichTextEscape, ShowsAnyTextLiterally) {
    for (const char* plain : {"<b>You</b>", "<color=red>Ali</color>", "<size=200>X", "</color>", "<lt>", "<<b>>", "a<",
                              "<", "1 < 2 > 0", "plain name", ""}) {
        // The bold wrapper gives the name a style different from the text after it, so a leak in
        // either direction shows up.
        const std::string markup = "<b>" + RichText::Escape(plain) + "</b> wins";
        const auto runs = RichText::Parse(markup, kBase);
        std::string shown;
        for (const TextRun& r : runs) {
            // The closing tag changes the style, so " wins" must arrive as a run of its own. If
            // the name swallowed that tag, the words would join the name's run and the final
            // comparison would fail.
            if (r.text == " wins") {
                EXPECT_EQ(r.style, kBase) << plain << ": the name closed or opened a tag of its own";
                continue;
            }
            EXPECT_EQ(r.style, With(Color::white, true, 36)) << plain;
            // Escaped text may come back in several runs, so the pieces are joined before
            // comparing.
            shown += r.text;
        }
        EXPECT_EQ(shown, plain);
    }
}

}  // namespace
}  // namespace engine::test
