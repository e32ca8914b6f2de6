/*
 * Checks how a running number becomes text and when a counter tween calls its setter. The format
 * table feeds values straight to the formatter, while the fixture tests run whole tweens and look
 * at the recorded sequence of calls. Between them they fix the last value shown, the direction of
 * counting and the rule that an unchanged number is not sent again.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/CounterTween.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

struct FormatCase {
    long long value;
    const char* separator;
    const char* expected;
};

// Groups are counted from the right, so 1234567 splits as 1, 234, 567, and the minus sign takes no
// part: -999 gets no separator. LLONG_MIN is here because its magnitude does not fit in a long
// long, so plain negation would overflow.
const FormatCase kFormats[] = {
    {0, "", "0"},
    {7, ",", "7"},
    {999, ",", "999"},
    {1000, ",", "1,000"},
    {1234567, ",", "1,234,567"},
    {1234567, "", "1234567"},
    {-1234, ",", "-1,234"},
    {-999, ",", "-999"},
    {1000000, ".", "1.000.000"},
    {123456, " ", "123 456"},
    {INT_MIN, ",", "-2,147,483,648"},
    {LLONG_MIN, "", "-9223372036854775808"},
};

TEST(CounterTweenFormat, GroupsDigitsInThrees) {
    // Starts non-empty and is reused for each case, so Format must replace the contents, not
    // append to them.
    std::string out = "previous text";
    for (const FormatCase& c : kFormats) {
        CounterTween::Format(out, c.value, c.separator);
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

class CounterTweenTest : public TweenFixture {
protected:
    std::vector<std::string> shown;
};

TEST_F(CounterTweenTest, ASpendCountsDownToTheNewBalance) {
    Tweens::Counter([this](const std::string& s) { shown.push_back(s); }, 1250, 250, 0.25f, TweenLink{});
    Run(0.5f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "250");
    int previous = 1250;
    for (const std::string& s : shown) {
        // Parsing works because this counter has no separator; stoi would stop at a comma and read
        // "1,250" as 1.
        const int n = std::stoi(s);
        EXPECT_LE(n, previous);
        previous = n;
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "repeated " << shown[i];
}

TEST_F(CounterTweenTest, ACounterAlreadyOnTheBalanceShowsItOnce) {
    int completions = 0;
    // Start equals target, yet the setter must still fire once so the label gets its text, and
    // completion must still be reported.
    Tweens::Counter([this](const std::string& s) { shown.push_back(s); }, 4200, 4200, 0.25f, TweenLink{})
        .OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_EQ(shown, (std::vector<std::string>{"4200"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(CounterTweenTest, NumberSetterSeesEveryWholeNumberOnTheWay) {
    std::vector<int> seen;
    // A setter taking int gets the bare number. The exact list demands both that no frame skips a
    // number and that frames between two numbers stay silent.
    Tweens::Counter([&seen](int v) { seen.push_back(v); }, 0, 5, 1.0f, TweenLink{}).SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(CounterTweenTest, SeparatorsAppearAsTheCountGrows) {
    // Linear ease gives an even 20 numbers per second, slow enough for a frame to land on 1,000,
    // where the text gains its separator.
    Tweens::Counter([this](const std::string& s) { shown.push_back(s); }, 990, 1010, 1.0f, TweenLink{}, ",")
        .SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_EQ(shown.front(), "990");
    EXPECT_EQ(shown.back(), "1,010");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1,000"), shown.end());
}

}  // namespace
}  // namespace engine::test
