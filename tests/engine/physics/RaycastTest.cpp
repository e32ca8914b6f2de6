/*
 * Checks which collider a ray reports, and where, under distance limits, layer masks and the
 * trigger option. The fixture puts a solid box behind a trigger gate on the same line, so one ray
 * along +z can tell the filters apart. Later tests cast at colliders that belong to moving bodies,
 * and through the static call that finds its world by itself.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace engine::testing {
namespace {

// A box on layer 3 standing on the road, 10 m ahead of a ray origin that looks along +z at
// half its height; the road itself is on layer 0.
class RaycastTest : public PhysicsScene {
protected:
    RaycastTest() {
        // Fills y from 0 to 2 and z from 9 to 11, so its front face is 9 m from the origin's
        // plane.
        box = MakeStaticBox("box", {0, 1, 10}, {2, 2, 2});
        box->SetLayer(3);
        // Stands between the ray's origin and the box, with its near face at z = 4.9.
        gate = MakeStaticBox("gate", {0, 1, 5}, {4, 4, 0.2f}, true);
    }

    GameObject* box;
    GameObject* gate;
};

TEST_F(RaycastTest, ReportsTheClosestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    // The distance stays in metres although the direction has length 2; counted in direction
    // lengths it would be 4.5.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 2}, 100.0f, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // At x = 3 the ray passes beside the box, which ends at x = 1, and meets the road 5 m below.
    ASSERT_TRUE(physics.Raycast({3, 5, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<PlaneCollider>());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(RaycastTest, StopsAtMaxDistanceAndRejectsADegenerateDirection) {
    RaycastHit hit;
    // The limit ends 0.1 m short of the box's face. The gate is within reach but is a trigger, so
    // it does not count.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 8.9f, hit));
    EXPECT_EQ(hit.collider, nullptr);
    // A zero vector cannot be normalised, so the cast has to report a miss.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 0}, 100.0f, hit));
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 1, 0}, 100.0f, hit));  // nothing above
}

struct MaskCase {
    const char* what;
    // Bit n stands for layer n, so -1 selects all layers.
    int layerMask;
    bool hitsBox;
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, LayerMaskPicksTheLayersHit) {
    // Aimed down and forward: through the box's front face, or on to the road beyond it.
    const glm::vec3 origin{0, 1.5f, 0};
    // The ray is at y = 0.375 when it reaches the box's face at z = 9. With the box masked out it
    // meets the road at z = 12, beyond the box's back at z = 11.
    const glm::vec3 direction{0, -1.5f, 12};
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(origin, direction, 100.0f, hit, GetParam().layerMask)) << GetParam().what;
    if (GetParam().hitsBox) {
        EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>()) << GetParam().what;
    } else {
        EXPECT_EQ(hit.collider, ground->GetComponent<PlaneCollider>()) << GetParam().what;
    }
}

// -513 is ~(1 << 9): every bit set except that of layer 9.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastMaskTest,
                         ::testing::Values(MaskCase{"everything", -1, true},
                                           MaskCase{"all but layer 9 (the car's anti-flip ray)", -513, true},
                                           MaskCase{"all but layer 3", ~(1 << 3), false},
                                           MaskCase{"layers 0 and 3", (1 << 0) | (1 << 3), true},
                                           MaskCase{"layer 0 only", 1 << 0, false}));

TEST_F(RaycastTest, LayerMaskThatExcludesEverythingHitsNothing) {
    RaycastHit hit;
    // Without the mask this ray would strike the box at y = 0.1, so the miss comes from the mask
    // alone.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -0.1f, 1}, 100.0f, hit, 1 << 7));
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>());
    // The trigger flag follows the mask, so the mask has to be spelled out as -1 here.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, hit, -1, true));
    EXPECT_EQ(hit.collider, gate->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(RaycastTest, FindsTheChildColliderOfABodyWithItsOwnLayer) {
    GameObject* car = world.CreateObject("car");
    car->transform().SetPosition({10, 1, 0});
    car->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* body = car->AddComponent<Rigidbody>();
    // Even one step of falling could move the car by about 9.81 · 0.02² = 0.004 m, more than the
    // tolerance below.
    body->SetUseGravity(false);
    GameObject* roof = world.CreateObject("roof", &car->transform());
    // Puts the roof's centre at y = 2 and its top at 2.5, resting on the car's own box, whose top
    // is at 1.5.
    roof->transform().SetLocalPosition({0, 1, 0});
    roof->SetLayer(5);
    auto* roofBox = roof->AddComponent<BoxCollider>();
    Step();  // placed by the first step; ray casts also place new colliders themselves
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider, roofBox);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    // The mask is tested against each collider's own object: leaving out layer 5 removes the roof
    // but keeps the car's box beneath it.
    ASSERT_TRUE(physics.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, hit, ~(1 << 5)));
    EXPECT_EQ(hit.collider, car->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(RaycastTest, SeesABodyWhereTheLastStepLeftIt) {
    Rigidbody* body = MakeBox("mover", {-10, 1, 0});
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 50});
    Run(0.4f);  // 20 m along
    RaycastHit hit;
    // The box is 1 m long, so a pose from more than half a metre back would let this ray through
    // to the road.
    ASSERT_TRUE(physics.Raycast({-10, 5, 20}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider->attachedRigidbody(), body);
}

TEST_F(RaycastTest, StaticConvenienceUsesTheCurrentWorld) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>());
    // The fixture's world and its box still exist, so a hit here would mean the call had used the
    // wrong world.
    World empty;  // now current, and without physics
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, hit));
}

}  // namespace
}  // namespace engine::testing
