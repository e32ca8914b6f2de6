/*
 * Checks how rich text is split into tags and visible characters, using short sources whose
 * results can be counted by hand. A table pairs a source and a count with the exact prefix
 * expected, and one loop runs through it. The other tests cover the visible count, the tail from a
 * given character and the byte bound on prefixes.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/RichText.h"

namespace engine {
namespace {

struct PrefixCase {
    const char* source;
    bool tags;
    // May be larger than the number of visible characters: the empty source is asked for 5 and
    // gives nothing.
    int count;
    const char* expected;
};

const PrefixCase kPrefixes[] = {
    {"<color=#ff0000>ab</color>c", true, 0, ""},
    {"<color=#ff0000>ab</color>c", true, 1, "<color=#ff0000>a</color>"},
    {"<color=#ff0000>ab</color>c", true, 2, "<color=#ff0000>ab</color>"},
    {"<color=#ff0000>ab</color>c", true, 3, "<color=#ff0000>ab</color>c"},
    {"<b>x<i>yz</i></b>!", true, 2, "<b>x<i>y</i></b>"},
    {"<b>x<i>yz</i></b>!", true, 3, "<b>x<i>yz</i></b>"},
    {"<size=40>A</size>B", true, 1, "<size=40>A</size>"},
    {"<SIZE=40>A</size>B", true, 2, "<SIZE=40>A</size>B"},
    {"a<br>b", true, 1, "a"},
    {"a<br>b", true, 2, "a<br>b"},
    {"<sprite=3/>ok", true, 1, "<sprite=3/>o"},
    {"x < y > z", true, 3, "x <"},  // not tags: nothing between the brackets names one
    {"1 <2 and 3>", true, 4, "1 <2"},
    {"Işık", true, 2, "Iş"},  // two-byte letters stay whole
    {"<b>unclosed", true, 3, "<b>unc</b>"},
    {"<b>a<i>b</b>c</i>", true, 2, "<b>a<i>b</i></b>"},
    {"<b>ab", false, 2, "<b"},  // without rich text a tag is just characters
    {"", true, 5, ""},
};

TEST(RichText, PrefixesShowWholeTagsAndCloseWhatTheyOpen) {
    for (const PrefixCase& c : kPrefixes) {
        std::string out = "stale";
        // The comparison below takes in the whole buffer, so it has to be empty before the call.
        out.clear();
        RichText(c.source, c.tags).AppendPrefix(out, c.count);
        EXPECT_EQ(out, c.expected) << c.source << " first " << c.count;
    }
}

TEST(RichText, CountsVisibleCharactersOnly) {
    EXPECT_EQ(RichText("<color=#ff0000>ab</color>c", true).VisibleCount(), 3);
    // With tags off the markup counts too: 15 for the opening tag, 2 for "ab", 8 for the closing
    // tag and 1 for "c".
    EXPECT_EQ(RichText("<color=#ff0000>ab</color>c", false).VisibleCount(), 26);
    EXPECT_EQ(RichText("Işık", true).VisibleCount(), 4);
    EXPECT_EQ(RichText("a<br>b", true).VisibleCount(), 2);
    EXPECT_EQ(RichText("<b></b>", true).VisibleCount(), 0);
    EXPECT_EQ(RichText("x < y", true).VisibleCount(), 5);
}

TEST(RichText, VisibleTailLeavesTagsOut) {
    std::string out;
    RichText("<b>Na</b>mé", true).AppendVisibleFrom(out, 2);
    EXPECT_EQ(out, "mé");
    out.clear();
    RichText("<b>Na</b>mé", true).AppendVisibleFrom(out, 1);
    EXPECT_EQ(out, "amé");
    out.clear();
    // A start past the last visible character appends nothing.
    RichText("abc", true).AppendVisibleFrom(out, 7);
    EXPECT_EQ(out, "");
}

TEST(RichText, PrefixNeverOutgrowsItsBound) {
    // Two outer tags and the colour are never closed here, so a prefix can be longer than its
    // source: all 3 letters take the 36 source bytes plus 16 bytes of added closing tags.
    const RichText text("<b><i><size=30>a</size>b<color=red>c", true);
    for (int n = 0; n <= text.VisibleCount(); ++n) {
        std::string out;
        text.AppendPrefix(out, n);
        EXPECT_LE(out.size(), text.MaxPrefixBytes()) << n;
    }
}

}  // namespace
}  // namespace engine
