/*
 * Checks the outlines that images are drawn from: radial and linear fills, circles, rings and
 * rounded rectangles. The lower-level tests call the geometry functions directly, while the others
 * set the fields of an image and let it build its outline into a vector supplied by the caller.
 * Results are judged by area, bounds and end points rather than by exact vertex lists, so the
 * number of segments in a curve may change without breaking them. Angles are in radians, measured
 * from +x, and grow anticlockwise with y up.
 */
#include "engine/ui/ImageGeometry.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace engine::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Centred on the origin with half side 50, so the inscribed circle has radius 50 and expected
// points can be read off directly.
const UiRect kSquare{{-50, -50}, {50, 50}};

using Origin = ImageGeometry::RadialOrigin;

// The end angle is the start plus the signed sweep and is not wrapped, so a full turn from pi ends
// at 3 pi.
struct SweepCase {
    Origin origin;
    bool clockwise;
    float amount;
    float start;
    float end;
};

class SweepTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTable, StartsAtTheOriginSideAndTurnsTheRightWay) {
    const SweepCase& c = GetParam();
    const auto s = ImageGeometry::RadialSweep(c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(s.start, c.start, 1e-5f);
    // Clockwise sweeps are negative: a quarter from the bottom starts at -pi/2 and ends at -pi,
    // which is the left side.
    EXPECT_NEAR(s.start + s.sweep, c.end, 1e-5f);
}

// Amounts outside 0 to 1 are clamped: 2 gives one full turn and -1 gives an empty sweep, not a
// turn the other way.
INSTANTIATE_TEST_SUITE_P(Origins, SweepTable,
                         ::testing::Values(SweepCase{Origin::Bottom, true, 0.25f, -kPi / 2, -kPi},
                                           SweepCase{Origin::Bottom, false, 0.25f, -kPi / 2, 0.0f},
                                           SweepCase{Origin::Top, true, 0.5f, kPi / 2, -kPi / 2},
                                           SweepCase{Origin::Left, false, 1.0f, kPi, 3 * kPi},
                                           SweepCase{Origin::Right, true, 2.0f, 0.0f, -2 * kPi},  // clamped
                                           SweepCase{Origin::Right, true, -1.0f, 0.0f, 0.0f}));

class RadialCoverage : public ::testing::TestWithParam<float> {};

// On a square centred on its middle, equal angles cover equal areas at multiples of 45 degrees.
TEST_P(RadialCoverage, SquareFanCoversTheFilledShareOfTheArea) {
    const float amount = GetParam();
    std::vector<glm::vec2> outline;
    std::vector<glm::vec2> fan;
    ImageGeometry::Rectangle(kSquare, outline);
    for (Origin o : {Origin::Bottom, Origin::Right, Origin::Top, Origin::Left}) {
        for (bool cw : {true, false}) {
            // The fan vector is reused through the loops, so each call must replace its contents;
            // leftovers from the previous origin would spoil the area.
            ImageGeometry::RadialFan(outline, {0, 0}, ImageGeometry::RadialSweep(o, cw, amount), fan);
            // For 0.125 the sweep is 45 degrees, from the middle of a side to a corner: a triangle
            // with legs of 50 and area 1250, which is 0.125 of 10000.
            EXPECT_NEAR(ImageGeometry::Area(fan), amount * 100 * 100, 1.0f) << amount;
        }
    }
}

// Amounts here must be multiples of 1/8. Between them the share of the angle and the share of the
// square's area differ.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialCoverage, ::testing::Values(0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f));

TEST(RadialFill, QuarterOfACircleEndsAtTheLeftWhenClockwiseFromTheBottom) {
    Image image;
    image.shape = Image::Shape::Circle;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::FillOrigin::Bottom;
    image.fillClockwise = true;
    image.fillAmount = 0.25f;
    std::vector<glm::vec2> fan;
    image.BuildOutline(kSquare, 4.0f, fan);
    // The first point is the centre of the fan and the rim starts at index 1, which is why the
    // loop below skips index 0.
    ASSERT_GE(fan.size(), 4u);
    EXPECT_EQ(fan.front(), glm::vec2(0, 0));
    EXPECT_NEAR(fan[1].x, 0.0f, 1e-3f);
    EXPECT_NEAR(fan[1].y, -50.0f, 0.1f);
    EXPECT_NEAR(fan.back().x, -50.0f, 0.1f);
    EXPECT_NEAR(fan.back().y, 0.0f, 1e-3f);
    // Every rim point lies in the lower left quadrant.
    for (size_t i = 1; i < fan.size(); ++i) {
        EXPECT_LE(fan[i].x, 1e-3f);
        EXPECT_LE(fan[i].y, 1e-3f);
    }
    // A quarter of the disc is about 1963, and the tolerance of about 79 leaves room for the
    // chords, which cut slightly inside the circle.
    EXPECT_NEAR(ImageGeometry::Area(fan), 0.25f * kPi * 50 * 50, 0.01f * kPi * 50 * 50);

    image.fillAmount = 0.0f;
    // The vector still holds the quarter fan, so this also requires an empty fill to clear the
    // output.
    image.BuildOutline(kSquare, 4.0f, fan);
    EXPECT_TRUE(fan.empty());
}

TEST(RadialFill, RingArcCoversTheSweepOnItsMiddleLine) {
    Image ring;
    ring.shape = Image::Shape::Ring;
    ring.ringThickness = 10;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = Image::FillOrigin::Left;
    ring.fillClockwise = true;
    ring.fillAmount = 0.5f;
    std::vector<glm::vec2> arc;
    // A ring yields an open line along the middle of its band, without a centre point. With an
    // outer radius of 50 and a thickness of 10, that line has radius 45.
    ring.BuildOutline(kSquare, 4.0f, arc);
    ASSERT_GE(arc.size(), 3u);
    // From the left over the top to the right, on radius 45.
    EXPECT_NEAR(arc.front().x, -45.0f, 1e-3f);
    EXPECT_NEAR(arc.back().x, 45.0f, 1e-3f);
    for (const glm::vec2& p : arc) {
        EXPECT_NEAR(glm::length(p), 45.0f, 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
    }
}

struct LinearCase {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    UiRect expectedBounds;
};

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, ClipsFromTheOriginSide) {
    const LinearCase& c = GetParam();
    Image image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    std::vector<glm::vec2> poly;
    image.BuildOutline(kSquare, 1.0f, poly);
    ASSERT_FALSE(poly.empty());
    // The bounds start from the first point, not from zero. A zero start would stretch the strip
    // from x 20 to 50 back to the origin.
    UiRect b{poly[0], poly[0]};
    for (const glm::vec2& p : poly) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    EXPECT_NEAR(b.min.x, c.expectedBounds.min.x, 1e-3f);
    EXPECT_NEAR(b.min.y, c.expectedBounds.min.y, 1e-3f);
    EXPECT_NEAR(b.max.x, c.expectedBounds.max.x, 1e-3f);
    EXPECT_NEAR(b.max.y, c.expectedBounds.max.y, 1e-3f);
}

// The side is 100 long, so 0.3 keeps 30 units: -50 to -20 from the left, or 20 to 50 from the
// right. Likewise 0.75 from the bottom reaches y 25, and 0.1 from the top starts at y 40.
INSTANTIATE_TEST_SUITE_P(
    Sides, LinearFill,
    ::testing::Values(LinearCase{Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f, {{-50, -50}, {-20, 50}}},
                      LinearCase{Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.3f, {{20, -50}, {50, 50}}},
                      LinearCase{Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.75f, {{-50, -50}, {50, 25}}},
                      LinearCase{Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.1f, {{-50, 40}, {50, 50}}}));

TEST(Shapes, RoundedRectangleStaysInsideWithCornersCut) {
    std::vector<glm::vec2> outline;
    ImageGeometry::RoundedRectangle(kSquare, 20, 2.0f, outline);
    for (const glm::vec2& p : outline) EXPECT_TRUE(UiRect({-50.001f, -50.001f}, {50.001f, 50.001f}).Contains(p));
    // Each corner loses a 20x20 square less a quarter disc, about 86, so the four together take
    // about 343 from 10000.
    const float cut = 4 * (20 * 20 - kPi * 20 * 20 / 4);
    // Chords sit inside the arcs: a little under the true area.
    EXPECT_NEAR(ImageGeometry::Area(outline), 100 * 100 - cut, 25.0f);
    // A radius larger than half the short side is a capsule, not a bow tie.
    ImageGeometry::RoundedRectangle({{0, 0}, {200, 40}}, 500, 1.0f, outline);
    // The radius is limited to half the short side, 20. That leaves a 160x40 middle and two half
    // discs, about 7657 in all.
    EXPECT_NEAR(ImageGeometry::Area(outline), 160 * 40 + kPi * 20 * 20, 40.0f);
}

TEST(Shapes, ArcSegmentsGrowWithTheSizeOnScreen) {
    EXPECT_LT(ImageGeometry::SegmentsForArc(5, 2 * kPi), ImageGeometry::SegmentsForArc(500, 2 * kPi));
    // Even a tiny arc needs one segment to have any outline, and the upper limit below keeps huge
    // radii from producing unbounded numbers of points.
    EXPECT_GE(ImageGeometry::SegmentsForArc(0.1f, 2 * kPi), 1);
    EXPECT_LE(ImageGeometry::SegmentsForArc(1e6f, 2 * kPi), 256);
}

}  // namespace
}  // namespace engine::test
