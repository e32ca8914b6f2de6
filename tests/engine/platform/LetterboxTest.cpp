/*
 * Checks how a window is fitted to an allowed range of shapes and how the resulting view carries
 * over to a framebuffer of another size. The rectangle from Fit is what Scaled takes in, and
 * expected values are whole pixels.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Limits are width divided by height, narrowest first: about 0.429 to 0.5625.
constexpr AspectRange kPortrait{9.0f / 21.0f, 9.0f / 16.0f};

TEST(Letterbox, AWindowOfAnotherShapeGetsBarsOnTheSidesItHasTooMuchOf) {
    struct Case {
        glm::ivec2 window;
        AspectRange range;
        ViewRect view;
    };
    const Case cases[] = {
        {{540, 1170}, kPortrait, {{0, 0}, {540, 1170}}},    // 9:19.5 is inside the range
        {{1080, 1920}, kPortrait, {{0, 0}, {1080, 1920}}},  // exactly 9:16
        {{900, 2100}, kPortrait, {{0, 0}, {900, 2100}}},    // exactly 9:21
        {{1000, 700}, kPortrait, {{303, 0}, {394, 700}}},   // landscape: bars left and right
        {{540, 800}, kPortrait, {{45, 0}, {450, 800}}},
        {{540, 1400}, kPortrait, {{0, 70}, {540, 1260}}},     // taller than 9:21: bars above and below
        {{1000, 700}, AspectRange{}, {{0, 0}, {1000, 700}}},  // no range, no bars
        {{0, 0}, kPortrait, {{0, 0}, {0, 0}}},                // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        // For 1000x700 the ratio 1.43 is above 0.5625, so the width becomes 700 * 9 / 16 = 393.75,
        // rounded to 394, and the 606 pixels left over put 303 on each side.
        const ViewRect view = Letterbox::Fit(c.window, c.range);
        EXPECT_EQ(view.offset, c.view.offset);
        EXPECT_EQ(view.size, c.view.size);
    }
}

TEST(Letterbox, AHighDensityFramebufferScalesTheViewWithTheWindow) {
    const ViewRect view = Letterbox::Fit({1000, 700}, kPortrait);
    const ViewRect pixels = Letterbox::Scaled(view, {1000, 700}, {2000, 1400});
    EXPECT_EQ(pixels.offset, glm::ivec2(606, 0));
    EXPECT_EQ(pixels.size, glm::ivec2(788, 1400));
    EXPECT_EQ(Letterbox::Scaled(view, {1000, 700}, {1000, 700}), view);
}

}  // namespace
}  // namespace engine
