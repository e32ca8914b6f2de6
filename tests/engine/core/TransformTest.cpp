/*
 * Checks how transforms combine along a parent chain, how they react to changes of parent, and the
 * axis and angle conventions. Most tests build a small hierarchy, change one link and compare the
 * world values with figures worked out by hand. World values are kept between reads, so reading
 * before a change matters: it puts a value in place that the change must then make invalid.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Compares component by component with an absolute tolerance. A failure is reported at a line in
// here, not at the caller's.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    World world;
    GameObject* car = world.CreateObject("car");
    GameObject* wheel = world.CreateObject("wheel", &car->transform());
    wheel->transform().SetLocalPosition({1, 0, 2});
    car->transform().SetPosition({10, 0, 0});
    car->transform().SetEulerAngles({0, 90, 0});  // facing +x
    car->transform().SetLocalScale({2, 2, 2});
    // Scale, then rotate, then move: (1, 0, 2) doubles to (2, 0, 4), the quarter turn about y
    // makes it (4, 0, -2), and the car's position adds 10 to x.
    ExpectNear(wheel->transform().Position(), {10 + 4, 0, -2});
    ExpectNear(wheel->transform().Forward(), {1, 0, 0});
    ExpectNear(wheel->transform().LossyScale(), {2, 2, 2});
    ExpectNear(car->transform().InverseTransformPoint(wheel->transform().Position()), {1, 0, 2});
}

TEST(TransformTest, ReparentingKeepsWorldPose) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    a->transform().SetPosition({5, 1, 0});
    a->transform().SetEulerAngles({0, 45, 0});
    b->transform().SetPosition({1, 2, 3});
    // Without a second argument SetParent keeps the world pose, so the local values are recomputed
    // against a's moved and turned frame.
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().Position(), {1, 2, 3});
    // Detaching keeps the world pose in the same way.
    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().Position(), {1, 2, 3});
}

// World values are kept between reads: every way a chain can change must reach the
// grandchild read before the change, and a read must equal the product worked out afresh.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    World world;
    GameObject* car = world.CreateObject("car");
    GameObject* body = world.CreateObject("body", &car->transform());
    GameObject* wheel = world.CreateObject("wheel", &body->transform());
    body->transform().SetLocalPosition({0, 1, 0});
    wheel->transform().SetLocalPosition({1, 0, 2});
    Transform& w = wheel->transform();
    // This first read stores the grandchild's world values; without it the checks below could pass
    // even if changes did not reach a stored value.
    ExpectNear(w.Position(), {1, 1, 2});

    car->transform().SetPosition({10, 0, 0});
    ExpectNear(w.Position(), {11, 1, 2});  // the root moved
    body->transform().SetLocalEulerAngles({0, 90, 0});
    // The quarter turn takes the wheel's (1, 0, 2) to (2, 0, -1); the body's (0, 1, 0) and the
    // car's (10, 0, 0) are added to that.
    ExpectNear(w.Position(), {12, 1, -1});  // the middle turned
    ExpectNear(w.Forward(), {1, 0, 0});
    car->transform().SetLocalScale({2, 2, 2});
    // Doubling the root doubles both offsets, the body's to (0, 2, 0) and the wheel's to (4, 0,
    // -2), but not the car's own position.
    ExpectNear(w.Position(), {14, 2, -2});  // the root grew

    // Moved under another parent without keeping its place.
    GameObject* trailer = world.CreateObject("trailer");
    trailer->transform().SetPosition({0, 0, 50});
    body->transform().SetParent(&trailer->transform(), false);
    // The body keeps its local offset and turn but loses the car's scale: (0, 0, 50) + (0, 1, 0) +
    // (2, 0, -1).
    ExpectNear(w.Position(), {2, 1, 49});  // new parent
}

TEST(TransformTest, AChildOutlivingItsParentStandsWhereItsLocalValuesSay) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    parent->transform().SetPosition({0, 0, 50});
    // Passing false keeps the local values, so the child moves along with its new parent.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform().Position(), {1, 0, 50});
    {
        // The parent's transform goes; the child's kept world matrix must not survive it.
        GameObject orphanMaker(world, "scratch");
        child->transform().SetParent(&orphanMaker.transform(), false);
        ExpectNear(child->transform().TransformPoint({0, 0, 0}), {1, 0, 0});
        orphanMaker.transform().SetLocalPosition({0, 5, 0});
        // Reading here stores a matrix that includes the parent's y of 5. Were it still in use
        // after the block, the check there would see (1, 5, 0).
        ExpectNear(child->transform().TransformPoint({0, 0, 0}), {1, 5, 0});
    }
    ExpectNear(child->transform().TransformPoint({0, 0, 0}), {1, 0, 0});
    // When the parent object leaves its scope the child is detached and lives on, unlike
    // world.Destroy, which takes the children too.
    EXPECT_EQ(child->transform().Parent(), nullptr);
}

TEST(TransformTest, AxesAndEulerConvention) {
    // Nose up (negative pitch) gives a negative x quaternion component and an upward forward.
    const glm::quat noseUp = EulerDegrees({-20, 0, 0});
    EXPECT_LT(noseUp.x, 0);
    EXPECT_GT((noseUp * kForward).y, 0);
    // A positive turn about y takes forward to right, and so right to backward, -z.
    ExpectNear(EulerDegrees({0, 90, 0}) * kRight, {0, 0, -1});
    // The tolerance is wider because the angles go through a quaternion and back.
    ExpectNear(ToEulerDegrees(EulerDegrees({10, 20, 30})), {10, 20, 30}, 1e-2f);
    // The directions have lengths 5 and 3 on purpose: the result must depend on direction alone.
    ExpectNear(LookRotation({0, 0, 5}) * kForward, {0, 0, 1});
    ExpectNear(LookRotation({3, 0, 0}) * kForward, {1, 0, 0});
}

TEST(TransformTest, SiblingOrder) {
    World world;
    GameObject* parent = world.CreateObject("p");
    GameObject* a = world.CreateObject("a", &parent->transform());
    GameObject* b = world.CreateObject("b", &parent->transform());
    EXPECT_EQ(b->transform().SiblingIndex(), 1);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    // Inserting a at 0 pushes b from 0 to 1; the siblings shift and are not overwritten.
    a->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
}

}  // namespace
}  // namespace engine
