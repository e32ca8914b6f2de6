/*
 * Paints signs into bitmaps and inspects the pixels: lane bands, framed boards and raw text.
 * Lettering is painted white on a coloured ground, so the tests can find it by colour and measure
 * where it begins and ends. They check that text is centred, stays within its bounds and is large
 * enough, not the shape of the letters.
 */
#include "game/track/SignPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

// White is high in red and blue alike; the green band, the blue board and the red frame used below
// each fall short in at least one.
bool IsInk(const engine::Bitmap& image, int x, int y) { return image.Get(x, y).r > 200 && image.Get(x, y).b > 200; }

TEST(ScenerySignPainter, LaneBandCentresTheTextOverEveryLaneWithoutCrossingIntoTheNext) {
    // The road's lanes: 3.5 m apart on a 16 m band.
    const std::array<float, 4> lanes{0.172f, 0.391f, 0.609f, 0.828f};
    const glm::ivec2 size{512, 77};
    const auto texture =
        SignPainter::LaneBand("x10", size, {0.1f, 0.6f, 0.2f, 1.0f}, engine::Color::white, lanes.data(), 4);
    const engine::Bitmap& image = texture->Pixels();
    const int edge = size.y / 16;
    // Half the distance between lanes in pixels: 0.5 * 0.219 * 512 = 56. Each search therefore
    // ends where the next lane's begins.
    const int halfGap = static_cast<int>(0.5f * (lanes[1] - lanes[0]) * static_cast<float>(size.x));
    for (const float lane : lanes) {
        const int centre = static_cast<int>(lane * static_cast<float>(size.x));
        // Starts inside out, so if no ink is found `right` stays below `left` and the assertion
        // reports it.
        int left = size.x;
        int right = -1;
        // Skips the rows of the edge, 77 / 16 = 4, and one more, so a white border is not taken
        // for text.
        for (int y = edge + 1; y < size.y - edge - 1; ++y) {
            for (int x = centre - halfGap; x < centre + halfGap; ++x) {
                if (!IsInk(image, x, y)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, left) << "no text at " << lane;
        EXPECT_NEAR(0.5f * static_cast<float>(left + right), static_cast<float>(centre), 3.0f)
            << "text off the lane at " << lane;
        EXPECT_GT(left, centre - halfGap + 4) << "text runs into the lane on the left";
        EXPECT_LT(right, centre + halfGap - 4) << "text runs into the lane on the right";
        EXPECT_GT(right - left, halfGap / 2) << "text too small to read";
    }
}

TEST(ScenerySignPainter, BoardTextFitsInsideItsFrame) {
    for (const char* text : {"100m", "800m", "x1", "REDLINE"}) {
        SCOPED_TRACE(text);
        const glm::ivec2 size{192, 100};
        const engine::Color blue{0.1f, 0.2f, 0.5f, 1.0f};
        const engine::Bitmap image =
            SignPainter::Board(text, size, blue, engine::Color::white, {1.0f, 0.0f, 0.0f, 1.0f})->Pixels();
        // 100 / 12 = 8 pixels, so ink may lie from 8 to 183 across and from 8 to 91 down.
        const int frame = size.y / 12;
        int ink = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (!IsInk(image, x, y)) continue;
                ++ink;
                EXPECT_TRUE(x >= frame && x < size.x - frame && y >= frame && y < size.y - frame) << x << "," << y;
            }
        }
        EXPECT_GT(ink, 200);
    }
}

TEST(ScenerySignPainter, UnknownCharactersLeaveAGapNotACrash) {
    engine::Bitmap image(64, 16);
    SignPainter::Paint(image, "?1@", {0, 0}, 2, engine::Color::white);
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) ink += image.Get(x, y).a > 0 ? 1 : 0;
    }
    EXPECT_GT(ink, 0) << "the known digit is still painted";
    // Each character takes six columns, the last of them a gap that the final character drops: (18
    // - 1) * 2 = 34. Unknown characters count at full width, so the text after them keeps its
    // place.
    EXPECT_EQ(SignPainter::TextWidth("?1@", 2), (3 * 6 - 1) * 2);
}

}  // namespace
}  // namespace game
