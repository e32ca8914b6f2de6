/*
 * Works out which props stand beside one stretch of road and where. Grandstands and light poles go
 * to fixed spots, while trees, bushes, clouds, hills and the billboard are drawn from a generator
 * seeded with the stretch's number. Both sides and the billboard share that one generator, so
 * adding, removing or reordering a draw changes what comes after it in the stretch.
 */
#include "game/track/PropLayout.h"

#include <cmath>
#include <cstdint>

#include "game/track/SceneryMeshes.h"

namespace game {
namespace {

// SplitMix64: small, fast, and the same sequence on every platform.
class Scatter {
public:
    explicit Scatter(uint64_t seed) : state_(seed) {}
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(float p) { return Unit() < p; }

private:
    float Unit() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, as many as a float holds exactly, so the result runs from 0 to
        // just under 1 and never rounds up to 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    uint64_t state_;
};

struct Side {
    float sign;      // −1 left of the road, +1 right
    float treeNear;  // |x| of the nearest tree
    int trees;
    float poleX;
    float poleYaw;     // the arm reaches over the road
    float poleZPhase;  // share of the stretch before the first pole
    float bushMin;
    float bushMax;
    int bushes;
};

constexpr Side kSides[] = {
    {-1.0f, 19.0f, 7, -15.4f, 0.0f, 0.25f, 15.6f, 18.5f, 3},
    {1.0f, 17.0f, 6, 13.8f, 180.0f, 0.0f, PropLayout::kRightVergeMin, PropLayout::kRightVergeMax, 2},
};
constexpr float kTreeFar = 48.0f;
constexpr float kPoleSpacing = 25.0f;

}  // namespace

bool PropLayout::InGrandstandGround(float x, float z) {
    // The ground reaches 4 m past each end of the stands, 1 m in front of them and 14 m behind: x
    // from −30.8 to −15.8 on the left and from 14 to 29 on the right.
    const float halfLength = SceneryMeshes::kGrandstandLength * 0.5f + 4.0f;
    if (z < kGrandstandCentreZ - halfLength || z > kGrandstandCentreZ + halfLength) return false;
    return (x < kLeftGrandstandFront + 1.0f && x > kLeftGrandstandFront - 14.0f) ||
           (x > kRightGrandstandFront - 1.0f && x < kRightGrandstandFront + 14.0f);
}

std::vector<PropPlacement> PropLayout::ForSegment(int segmentIndex, float zStart, float length) {
    Scatter rng(0xC0FFEEull + static_cast<uint64_t>(segmentIndex) * 7919ull);
    std::vector<PropPlacement> out;
    const float zEnd = zStart + length;

    // The half-open test gives the stands to a single stretch even when their centre lies on a
    // boundary; with a stretch from −30 to 20, z = 10 falls inside it. The left stand is turned by
    // 180° so that its tiers climb away from the road.
    if (zStart <= kGrandstandCentreZ && kGrandstandCentreZ < zEnd) {
        out.push_back(
            {PropKind::Grandstand, {kLeftGrandstandFront, 0.0f, kGrandstandCentreZ}, 180.0f, glm::vec3(1.0f), 0});
        out.push_back(
            {PropKind::Grandstand, {kRightGrandstandFront, 0.0f, kGrandstandCentreZ}, 0.0f, glm::vec3(1.0f), 0});
    }

    for (const Side& side : kSides) {
        // For a stretch starting at −30 the left poles stand at −23.75 and 1.25, the right ones at
        // −30 and −5, so the sides alternate. A pole exactly at zEnd is left to the next stretch.
        for (float z = zStart + side.poleZPhase * kPoleSpacing; z < zEnd; z += kPoleSpacing) {
            if (InGrandstandGround(side.poleX, z)) continue;
            out.push_back({PropKind::LightPole, {side.poleX, 0.0f, z}, side.poleYaw, glm::vec3(1.0f), 0});
        }
        for (int i = 0; i < side.trees; ++i) {
            // Braces evaluate from left to right, so x is drawn before z with any compiler; a call
            // in parentheses would not promise that order.
            const glm::vec3 at{side.sign * rng.Range(side.treeNear, kTreeFar), 0.0f, rng.Range(zStart, zEnd)};
            const PropKind kind = rng.Chance(0.5f) ? PropKind::RoundTree : PropKind::PineTree;
            const float scale = rng.Range(0.85f, 1.5f);
            const float yaw = rng.Range(0.0f, 360.0f);
            const int variant = rng.Chance(0.4f) ? 1 : 0;
            // Tested after all of the tree's draws, so a dropped tree uses up as many numbers as a
            // kept one and the trees after it stay put.
            if (InGrandstandGround(at.x, at.z)) continue;
            out.push_back({kind, at, yaw, glm::vec3(scale), variant});
        }
        for (int i = 0; i < side.bushes; ++i) {
            const glm::vec3 at{side.sign * rng.Range(side.bushMin, side.bushMax), 0.0f, rng.Range(zStart, zEnd)};
            const float scale = rng.Range(0.7f, 1.1f);
            const int variant = rng.Chance(0.5f) ? 1 : 0;
            if (InGrandstandGround(at.x, at.z)) continue;
            out.push_back({PropKind::Bush, at, rng.Range(0.0f, 360.0f), glm::vec3(scale), variant});
        }
        if (rng.Chance(0.6f)) {
            const glm::vec3 at{side.sign * rng.Range(15.0f, 200.0f), rng.Range(45.0f, 95.0f), rng.Range(zStart, zEnd)};
            const float size = rng.Range(9.0f, 18.0f);
            out.push_back({PropKind::Cloud, at, rng.Range(-30.0f, 30.0f), glm::vec3(size * 1.6f, size, size), 0});
        }
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 at{side.sign * rng.Range(110.0f, 190.0f), 0.0f, rng.Range(zStart, zEnd)};
            const glm::vec3 scale{rng.Range(28.0f, 55.0f), rng.Range(10.0f, 22.0f), rng.Range(25.0f, 45.0f)};
            out.push_back({PropKind::Hill, at, rng.Range(0.0f, 360.0f), scale, 0});
        }
    }

    // One billboard per stretch on the left, turned towards the oncoming cars.
    const glm::vec3 board{kBillboardX, 0.0f, rng.Range(zStart + 6.0f, zEnd - 6.0f)};
    // Distance to the nearest multiple of 100: a billboard at z = 193 is 7 m from the board at
    // 200, within the 8 m limit, so it is left out.
    const float toDistanceBoard =
        std::abs(board.z - std::round(board.z / kDistanceBoardSpacing) * kDistanceBoardSpacing);
    if (!InGrandstandGround(board.x, board.z) && toDistanceBoard > 8.0f) {
        out.push_back({PropKind::Billboard, board, -30.0f, glm::vec3(1.0f), 0});
    }
    return out;
}

}  // namespace game
