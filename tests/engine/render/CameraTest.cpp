/*
 * Checks the camera's projection in both directions, its pixel size, the lookup of the main camera
 * and the culling volume built from its matrices. The fixture gives each test a fresh world, and
 * MakeCamera puts a camera there with a fixed 540x1170 view, so that expected pixels can be worked
 * out by hand. The tests share one convention: x to the right, y up, and screen z as depth ahead
 * of the camera in world units.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The position comes before LookAt because the direction to the target depends on where the
    // camera stands. Setting the pixel size keeps the result independent of any window size.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& lookAt) {
        GameObject* o = world_.CreateObject("Camera");
        o->transform().SetPosition(position);
        o->transform().LookAt(lookAt);
        auto* c = o->AddComponent<Camera>();
        c->SetPixelSize({540, 1170});
        return c;
    }
    World world_;
};

TEST_F(CameraTest, PlusXIsOnTheRightAndUpIsUp) {
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 1});
    const glm::vec3 centre = c->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 585.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(c->WorldToScreenPoint({1, 0, 10}).x, 270.0f);
    EXPECT_LT(c->WorldToScreenPoint({-1, 0, 10}).x, 270.0f);
    // Screen y grows upwards, like pointer positions.
    EXPECT_GT(c->WorldToScreenPoint({0, 1, 10}).y, 585.0f);
}

TEST_F(CameraTest, TheTopEdgeIsHalfTheFieldOfViewUp) {
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 1});
    c->fieldOfView = 90.0f;
    // At 10 m, a 90° vertical view spans ±10 m.
    EXPECT_NEAR(c->WorldToScreenPoint({0, 10, 10}).y, 1170.0f, 1e-2f);
    // The field of view is vertical, so the half width follows from the aspect: 10 * 540 / 1170,
    // about 4.62 m.
    const float halfWidth = 10.0f * 540.0f / 1170.0f;
    EXPECT_NEAR(c->WorldToScreenPoint({halfWidth, 0, 10}).x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    Camera* c = MakeCamera({2.0f, 3.5f, -7.0f}, {0.0f, 0.5f, 4.0f});
    c->fieldOfView = 55.0f;
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 20}, {-4, 0.2f, 8}, {0.5f, 6, 30}, {10, -1, 60}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = c->WorldToScreenPoint(p);
        // Each point must lie ahead of the camera; its depth in z is what lets ScreenToWorldPoint
        // pick the right spot along the pixel's ray.
        ASSERT_GT(screen.z, 0.0f);
        const glm::vec3 back = c->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongTheViewAxis) {
    Camera* c = MakeCamera({0, 10, 0}, {0, 0, 10});
    const glm::vec3 target{0, 0, 10};
    // The target lies on the view axis, where depth equals straight-line distance: sqrt(200),
    // about 14.14. Off the axis the distance would be larger than the depth.
    EXPECT_NEAR(c->WorldToScreenPoint(target).z, glm::distance(c->transform().Position(), target), 1e-3f);
    EXPECT_LT(c->WorldToScreenPoint({0, 10, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, ScreenSizeFollowsTheWindowUnlessSet) {
    Input& input = world_.AddSubsystem<Input>();
    input.SetScreenSize(800, 600);
    auto* c = world_.CreateObject("Camera")->AddComponent<Camera>();
    EXPECT_EQ(c->PixelSize(), glm::ivec2(800, 600));
    EXPECT_NEAR(c->WorldToScreenPoint({0, 0, 5}).x, 400.0f, 1e-3f);
    c->SetPixelSize({100, 200});
    EXPECT_EQ(c->PixelSize(), glm::ivec2(100, 200));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedOrFlaggedCamera) {
    EXPECT_EQ(Camera::Main(world_), nullptr);
    auto* plain = world_.CreateObject("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world_), nullptr);
    GameObject* taggedObject = world_.CreateObject("Tagged");
    taggedObject->SetTag(Camera::kMainCameraTag);
    auto* tagged = taggedObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world_), tagged);
    EXPECT_EQ(Camera::Main(), tagged);
    // The plain camera has neither tag nor flag yet, so disabling the tagged one leaves no
    // candidate.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world_), nullptr);
    plain->isMain = true;
    EXPECT_EQ(Camera::Main(world_), plain);
    tagged->SetEnabled(true);
    // An enabled component on an inactive object does not count, so the flagged camera stays the
    // answer.
    taggedObject->SetActive(false);
    EXPECT_EQ(Camera::Main(world_), plain);

    // Another world's camera is not this world's main camera.
    World other;
    GameObject* o = other.CreateObject("Other");
    o->SetTag(Camera::kMainCameraTag);
    auto* otherCamera = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(other), otherCamera);
    EXPECT_EQ(Camera::Main(world_), plain);
}

TEST_F(CameraTest, FrustumKeepsWhatIsAheadAndDropsWhatIsBehindOrAside) {
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Projection times view takes world positions to clip space, so the boxes below are given in
    // world coordinates.
    const Frustum f(c->ProjectionMatrix() * c->ViewMatrix());
    auto box = [](glm::vec3 centre, float half) { return BoundingBox{centre - half, centre + half}; };
    EXPECT_TRUE(f.Intersects(box({0, 0, 10}, 1)));
    EXPECT_FALSE(f.Intersects(box({0, 0, -10}, 1)));
    EXPECT_FALSE(f.Intersects(box({50, 0, 10}, 1)));
    EXPECT_FALSE(f.Intersects(box({0, 0, 2000}, 1)));  // past the far plane
    EXPECT_TRUE(f.Intersects(box({6, 0, 10}, 4)));     // straddling the right edge
    EXPECT_FALSE(f.Intersects(BoundingBox{}));
}

}  // namespace
}  // namespace engine
