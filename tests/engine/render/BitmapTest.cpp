#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(BitmapTest, HalfSizeAveragesEachBlockPerChannel) {
    // Two 2x2 blocks: one of four different pixels, one of a single colour.
    Bitmap image(4, 2);
    image.Set(0, 0, {0, 0, 0, 255});
    image.Set(1, 0, {255, 0, 10, 255});
    image.Set(0, 1, {0, 255, 11, 0});
    image.Set(1, 1, {255, 255, 0, 0});
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) image.Set(x, y, {7, 8, 9, 10});
    }
    const Bitmap half = image.HalfSize();
    ASSERT_EQ(half.Width(), 2);
    ASSERT_EQ(half.Height(), 1);
    // 510 / 4 = 127.5 rounds up; 21 / 4 = 5.25 rounds down; alpha 510 / 4 too.
    EXPECT_TRUE(Same(half.Get(0, 0), {128, 128, 5, 128}));
    EXPECT_TRUE(Same(half.Get(1, 0), {7, 8, 9, 10}));
}

TEST(BitmapTest, HalfSizeOfOddAndThinImagesReachesOnePixel) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    const Case cases[] = {{5, 3, 2, 1}, {1, 8, 1, 4}, {8, 1, 4, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        const Bitmap half = Bitmap(c.width, c.height, {200, 100, 50, 255}).HalfSize();
        EXPECT_EQ(half.Width(), c.halfWidth) << c.width << "x" << c.height;
        EXPECT_EQ(half.Height(), c.halfHeight) << c.width << "x" << c.height;
        // A flat colour stays that colour at every level, edges included.
        for (int y = 0; y < half.Height(); ++y) {
            for (int x = 0; x < half.Width(); ++x) EXPECT_TRUE(Same(half.Get(x, y), {200, 100, 50, 255}));
        }
    }
    // A thin column averages along its length only.
    Bitmap column(1, 2);
    column.Set(0, 0, {0, 0, 0, 0});
    column.Set(0, 1, {100, 200, 50, 255});
    EXPECT_TRUE(Same(column.HalfSize().Get(0, 0), {50, 100, 25, 128}));
}

}  // namespace
}  // namespace engine
