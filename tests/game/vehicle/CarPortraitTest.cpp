#include "game/vehicle/CarPortrait.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/vehicle/CarContent.h"

namespace game {
namespace {

constexpr glm::ivec2 kSize{320, 160};

int PixelsNear(const engine::Bitmap& image, const engine::Color& colour) {
    const engine::Color32 want = engine::Color32::From(colour);
    int n = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const engine::Color32 p = image.Get(x, y);
            n += p.a == 255 && std::abs(p.r - want.r) < 6 && std::abs(p.g - want.g) < 6 && std::abs(p.b - want.b) < 6;
        }
    }
    return n;
}

// Every car of the game, boss cars included: a picture of that car, in its paint, on a clear
// background, and no two alike.
TEST(CarPortrait, EachCarIsPaintedInItsOwnColoursOnAClearBackground) {
    const std::vector<CarSettings>& cars = CarContent::Cars();
    std::vector<std::vector<uint8_t>> seen;
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        const engine::Bitmap picture = CarPortrait::Paint(cars[i], kSize);
        ASSERT_EQ(picture.Width(), kSize.x);
        ASSERT_EQ(picture.Height(), kSize.y);
        for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(kSize.x - 1, 0)}) {
            EXPECT_EQ(picture.Get(corner.x, corner.y).a, 0) << "the background is painted";
        }
        EXPECT_GT(PixelsNear(picture, cars[i].look.bodyColor), kSize.x * kSize.y / 20) << "hardly any paint";
        EXPECT_GT(PixelsNear(picture, cars[i].look.rimColor), 50) << "no wheels";
        for (const auto& other : seen) EXPECT_NE(other, picture.Bytes()) << "looks like an earlier car";
        seen.push_back(picture.Bytes());
    }
}

// The wheels stand on the ground under the body, one near each end of the wheelbase.
TEST(CarPortrait, WheelsSitUnderTheBodyAtTheWheelbase) {
    const CarSettings& car = CarContent::Cars().front();
    const engine::Bitmap picture = CarPortrait::Paint(car, kSize);
    const engine::Color32 rim = engine::Color32::From(car.look.rimColor);
    std::vector<int> columns;
    for (int x = 0; x < kSize.x; ++x) {
        for (int y = kSize.y / 2; y < kSize.y; ++y) {
            const engine::Color32 p = picture.Get(x, y);
            if (p.a == 255 && std::abs(p.r - rim.r) < 6 && std::abs(p.g - rim.g) < 6 && std::abs(p.b - rim.b) < 6) {
                columns.push_back(x);
                break;
            }
        }
    }
    ASSERT_FALSE(columns.empty());
    const int left = columns.front();
    const int right = columns.back();
    EXPECT_LT(left, kSize.x / 2);
    EXPECT_GT(right, kSize.x / 2);
    // Their spread over the body's length is the wheelbase over the length, give or take a rim.
    const float spread = static_cast<float>(right - left) / static_cast<float>(kSize.x);
    const float expected = car.wheelBase / car.look.bodySize.z * 0.88f;
    EXPECT_NEAR(spread, expected, 0.15f);
}

}  // namespace
}  // namespace game
