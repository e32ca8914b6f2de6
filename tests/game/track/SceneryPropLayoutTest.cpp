/*
 * Checks the rules by which props are scattered along the road, without building a world. Each
 * test asks the layout for a stretch, given its index and where it starts, and looks at the
 * placements that come back. Where size matters, the meshes of a prop are carried to their place
 * and their boxes compared with the road. The layout has to depend on nothing but its arguments,
 * so that asking twice gives the same props.
 */
#include "game/track/PropLayout.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Mesh.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryMeshes.h"

namespace game {
namespace {

constexpr float kLength = MapTemplates::kSegmentLength;
// The rules hold per stretch, so going past the end of the longest map costs nothing and covers
// each stretch a map can ask for.
constexpr int kStretches = 40;  // more than the longest map has

// The road begins behind the origin, so stretch 0 starts at a negative z and each later one a
// segment length farther on.
float StretchStart(int index) { return -MapTemplates::kRoadBehindStart + kLength * static_cast<float>(index); }

std::vector<PropPlacement> Stretch(int index) { return PropLayout::ForSegment(index, StretchStart(index), kLength); }

// World-space boxes of every piece of a placed prop.
std::vector<engine::BoundingBox> PieceBoxes(SceneryMeshes& meshes, const PropPlacement& p) {
    // Read from the right: the piece is set within its prop, then scaled, turned and moved.
    // Scaling after the turn would stretch a turned prop along the world's axes instead of its
    // own.
    const glm::mat4 place = glm::scale(
        glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(engine::EulerDegrees({0.0f, p.yawDegrees, 0.0f})),
        p.scale);
    std::vector<engine::BoundingBox> out;
    for (const PropPiece& piece : meshes.Pieces(p.kind, p.variant))
        out.push_back(piece.mesh->Bounds().Transformed(place * piece.local));
    return out;
}

// Exact comparison of floats on purpose: the same arguments have to give the same bits, not merely
// close ones.
bool SamePlacement(const PropPlacement& a, const PropPlacement& b) {
    return a.kind == b.kind && a.position == b.position && a.yawDegrees == b.yawDegrees && a.scale == b.scale &&
           a.variant == b.variant;
}

TEST(SceneryPropLayout, AStretchIsScatteredTheSameWayEveryTime) {
    for (int i = 0; i < kStretches; ++i) {
        const auto first = Stretch(i);
        const auto again = Stretch(i);
        ASSERT_EQ(first.size(), again.size()) << "stretch " << i;
        for (size_t k = 0; k < first.size(); ++k)
            EXPECT_TRUE(SamePlacement(first[k], again[k])) << "stretch " << i << " prop " << k;
    }
    // …and neighbouring stretches do not repeat each other's trees.
    auto trees = [](int index) {
        // Only x is collected. z moves on with each stretch, so with it in the list two identical
        // scatterings would still look different.
        std::vector<float> xs;
        for (const PropPlacement& p : Stretch(index)) {
            if (p.kind == PropKind::RoundTree || p.kind == PropKind::PineTree) xs.push_back(p.position.x);
        }
        return xs;
    };
    EXPECT_NE(trees(6), trees(7));
    // An empty list would also differ from the next stretch's, so the check above says something
    // only if there are trees.
    EXPECT_FALSE(trees(6).empty());
}

TEST(SceneryPropLayout, NothingTallStandsOnTheRoadOrInTheCameraLane) {
    SceneryMeshes meshes;
    // The 0.7 beyond each road edge takes in the barrier, so bushes have to stay behind it.
    const float barrierLeft = MapTemplates::kRoadCenterX - MapTemplates::kRoadWidth * 0.5f - 0.7f;
    const float barrierRight = MapTemplates::kRoadCenterX + MapTemplates::kRoadWidth * 0.5f + 0.7f;
    for (int i = 0; i < kStretches; ++i) {
        for (const PropPlacement& p : Stretch(i)) {
            SCOPED_TRACE("stretch " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(p.kind)) +
                         " at x " + std::to_string(p.position.x));
            for (const engine::BoundingBox& box : PieceBoxes(meshes, p)) {
                // A bush may stand in the clear band where other props may not, provided it stays
                // low.
                if (p.kind == PropKind::Bush) {
                    // Low, and never on the tarmac or the barriers.
                    EXPECT_LE(box.max.y, PropLayout::kBushMaxHeight);
                    EXPECT_TRUE(box.max.x < barrierLeft || box.min.x > barrierRight);
                    continue;
                }
                // Judged by the piece's lowest point, and piece by piece: a lamp's arm may hang
                // over the road while its post still has to stand outside the clear band.
                if (box.min.y > 7.0f) continue;  // lamp arms and clouds pass over everything
                EXPECT_TRUE(box.max.x < PropLayout::kLeftClear || box.min.x > PropLayout::kRightClear)
                    << "spans x " << box.min.x << ".." << box.max.x << " up to y " << box.max.y;
            }
        }
    }
}

TEST(SceneryPropLayout, GrandstandsFlankOnlyTheStart) {
    int stands = 0;
    for (int i = 0; i < kStretches; ++i) {
        for (const PropPlacement& p : Stretch(i)) {
            if (p.kind != PropKind::Grandstand) continue;
            ++stands;
            // Start included and end excluded, so exactly one stretch holds the centre even when
            // it falls on a joint.
            EXPECT_LE(StretchStart(i), PropLayout::kGrandstandCentreZ);
            EXPECT_GT(StretchStart(i) + kLength, PropLayout::kGrandstandCentreZ);
        }
    }
    // Counted over all stretches, so a stand repeated farther along the road fails too.
    EXPECT_EQ(stands, 2);
    // Nothing else stands on their ground.
    for (const PropPlacement& p : Stretch(0)) {
        if (p.kind == PropKind::Grandstand || p.kind == PropKind::Hill || p.kind == PropKind::Cloud) continue;
        if (p.kind == PropKind::LightPole || p.kind == PropKind::Bush) continue;  // in front of the stands
        // Tests the point a prop is placed at, not the full width of its box.
        EXPECT_FALSE(PropLayout::InGrandstandGround(p.position.x, p.position.z)) << p.position.x << "," << p.position.z;
    }
}

TEST(SceneryPropLayout, LampPostsLineBothSidesEveryTwentyFiveMetres) {
    for (int i = 3; i < 8; ++i) {
        // The side is told by the sign of x. Counting each side apart keeps four posts on one side
        // from passing.
        int left = 0;
        int right = 0;
        for (const PropPlacement& p : Stretch(i)) {
            if (p.kind != PropKind::LightPole) continue;
            (p.position.x < 0.0f ? left : right) += 1;
        }
        EXPECT_EQ(left, 2) << "stretch " << i;
        EXPECT_EQ(right, 2) << "stretch " << i;
    }
}

TEST(SceneryPropLayout, BillboardsKeepClearOfTheDistanceBoards) {
    for (int i = 0; i < kStretches; ++i) {
        for (const PropPlacement& p : Stretch(i)) {
            if (p.kind != PropKind::Billboard) continue;
            // Rounds to the nearest multiple of the spacing. With boards 100 apart, a billboard at
            // z = 262 is measured against 300 and is 38 away.
            const float nearestBoard =
                std::round(p.position.z / PropLayout::kDistanceBoardSpacing) * PropLayout::kDistanceBoardSpacing;
            EXPECT_GT(std::abs(p.position.z - nearestBoard), 6.0f) << "stretch " << i;
        }
    }
}

}  // namespace
}  // namespace game
