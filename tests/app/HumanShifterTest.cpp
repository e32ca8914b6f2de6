/*
 * Checks the shift targets and reaction delays that HumanShifter draws from a style and a seed:
 * repeatable for one seed, spread as the style asks, and held within limits. Seeds are fixed, so a
 * failure can be repeated.
 */
#include "app/HumanShifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app {
namespace {

// Draws advance the caller's shifter, so a second call on it would continue the sequence, not
// restart it.
std::vector<float> Targets(HumanShifter& shifter, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(shifter.NextTarget());
    return out;
}

TEST(HumanShifterTest, TheSeedFixesTheSequence) {
    const HumanStyle style;
    HumanShifter a(style, 11);
    HumanShifter b(style, 11);
    HumanShifter c(style, 12);
    const std::vector<float> fromA = Targets(a, 50);
    EXPECT_EQ(fromA, Targets(b, 50));
    EXPECT_NE(fromA, Targets(c, 50));
}

// Over many shifts the misses centre on the aim with the asked spread, the red line caps them
// and the delays stay inside their bounds and cover them.
TEST(HumanShifterTest, MissesAndDelaysFollowTheStyle) {
    HumanStyle style;
    style.aim = 0.6f;
    style.aimErrorPercent = 10.0f;
    HumanShifter shifter(style, 3);
    const int n = 4000;
    double sum = 0.0;
    double squares = 0.0;
    // Both start beyond the far bound, so the first delay replaces them.
    float lowestDelay = 1.0f;
    float highestDelay = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = shifter.NextTarget();
        sum += t;
        squares += static_cast<double>(t) * t;
        const float d = shifter.NextReactionSeconds();
        lowestDelay = std::min(lowestDelay, d);
        highestDelay = std::max(highestDelay, d);
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 0.6, 0.01);
    // Variance is the mean square less the squared mean. The 10 percent is of the whole scale, not
    // of the aim: a spread of 0.06 would fail.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 0.10, 0.01);
    EXPECT_GE(lowestDelay, 0.150f);
    EXPECT_LE(highestDelay, 0.300f);
    EXPECT_LT(lowestDelay, 0.155f);
    EXPECT_GT(highestDelay, 0.295f);
}

TEST(HumanShifterTest, TargetsStayBelowTheRedLineAndAboveNothing) {
    struct Case {
        float aim;
        float errorPercent;
        float lowest;
        float highest;
    };
    // With no error, lowest equals highest and pins the exact target: aim 1.0 gives 0.985, aim 0.0
    // gives 0.05. The 100 percent case pushes draws against both limits.
    for (const Case c : {Case{1.0f, 0.0f, 0.985f, 0.985f}, Case{0.9f, 0.0f, 0.9f, 0.9f}, Case{0.0f, 0.0f, 0.05f, 0.05f},
                         Case{0.5f, 100.0f, 0.05f, 0.985f}}) {
        HumanStyle style;
        style.aim = c.aim;
        style.aimErrorPercent = c.errorPercent;
        HumanShifter shifter(style, 1);
        for (const float t : Targets(shifter, 200)) {
            EXPECT_GE(t, c.lowest) << "aim " << c.aim;
            EXPECT_LE(t, c.highest) << "aim " << c.aim;
        }
    }
}

}  // namespace
}  // namespace app
