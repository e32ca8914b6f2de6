/*
 * Checks a tween that shakes an object's rotation around its resting pose. One test ticks the
 * world and reads the transform, which shows the shake being applied and undone. The others take
 * the tween out of its handle and ask for the offset at a given progress, so they can examine the
 * curve at exact points without depending on frame times.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/tween/RotationShakeTween.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

class RotationShakeTweenTest : public TweenFixture {
protected:
    RotationShakeTweenTest() {
        caption = world.CreateObject("caption");
        caption->transform().SetLocalRotation(rest);
    }
    // The cast is to a reference, so a handle holding another kind of tween throws and fails the
    // test at once. The handle must still refer to a live tween.
    const RotationShakeTween& Shake(TweenHandle h) { return dynamic_cast<const RotationShakeTween&>(*h.Get()); }

    // Member initialisers run before the constructor body, so this is ready when the body applies
    // it. The tilt is not zero, so a shake that returned to identity instead of to the rest pose
    // would be noticed.
    const glm::quat rest = EulerDegrees({10.0f, 0.0f, -5.0f});
    GameObject* caption;
};

TEST_F(RotationShakeTweenTest, ShakesAboutTheRestRotationAndPutsItBackExactly) {
    Tweens::ShakeRotation(caption->transform(), 0.3f, 120.0f, 20, 90.0f, true);
    float largest = 0.0f;
    for (int i = 0; i < 19; ++i) {
        world.Tick(kFrame);
        // Removes the rest pose, leaving just the rotation the shake has added; its angle comes in
        // radians and is converted below.
        const glm::quat offset = glm::inverse(rest) * caption->transform().LocalRotation();
        largest = std::max(largest, glm::degrees(glm::angle(offset)));
    }
    EXPECT_GT(largest, 20.0f);
    world.Tick(kFrame);
    // Exact equality, since undoing the offsets one by one would leave rounding error behind.
    EXPECT_EQ(caption->transform().LocalRotation(), rest);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RotationShakeTweenTest, SwingsStayWithinStrengthAndFadeOut) {
    const glm::vec3 strength{5.0f, 20.0f, 40.0f};
    auto h = Tweens::ShakeRotation(caption->transform(), 1.0f, strength, 10, 90.0f, true);
    const RotationShakeTween& shake = Shake(h);
    float firstHalf = 0.0f, secondHalf = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float p = static_cast<float>(i) / 100.0f;
        const glm::vec3 offset = shake.OffsetAt(p);
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(offset[axis]), strength[axis] + 1e-4f) << p;
        // Dividing by axis puts the three different strengths on one scale, so a large swing on
        // the weak axis counts as much as one on the strong axis.
        const float size = glm::length(offset / strength);
        (p < 0.5f ? firstHalf : secondHalf) = std::max(p < 0.5f ? firstHalf : secondHalf, size);
    }
    EXPECT_GT(firstHalf, 0.5f);
    EXPECT_LT(secondHalf, firstHalf);
    EXPECT_EQ(shake.OffsetAt(0.0f), glm::vec3(0.0f));
    EXPECT_EQ(shake.OffsetAt(1.0f), glm::vec3(0.0f));
}

TEST_F(RotationShakeTweenTest, WithoutRandomnessEachSwingGoesBackTheOtherWay) {
    // vibrato 10 over 0.5 s: five swings ending at 0.2, 0.4, ... 1.0, the last one home.
    auto h = Tweens::ShakeRotation(caption->transform(), 0.5f, 30.0f, 10, 0.0f, false);
    const RotationShakeTween& shake = Shake(h);
    // The end of the first swing, where the offset peaks. With fading off it must have full
    // strength: length 1 after dividing by 30.
    const glm::vec3 first = shake.OffsetAt(0.2f);
    EXPECT_NEAR(glm::length(first / 30.0f), 1.0f, 1e-4f);
    for (int swing = 2; swing <= 4; ++swing) {
        const glm::vec3 s = shake.OffsetAt(0.2f * static_cast<float>(swing));
        // Swings 2 and 4 mirror the first and swing 3 repeats it. The loop stops at 4 because the
        // fifth swing ends at rest.
        const glm::vec3 expected = swing % 2 == 0 ? -first : first;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(s[axis], expected[axis], 1e-3f) << "swing " << swing;
    }
}

TEST_F(RotationShakeTweenTest, AShortShakeStillSwingsAndTheSameSeedShakesTheSameWay) {
    Random::InitState(42);
    auto a = Tweens::ShakeRotation(caption->transform(), 0.05f, 90.0f);
    // Reset again before the second shake, which would otherwise go on from where the first left
    // the random sequence.
    Random::InitState(42);
    auto b = Tweens::ShakeRotation(caption->transform(), 0.05f, 90.0f);
    // At ten swings a second, 0.05 s would hold half a swing, so this makes sure a very short
    // shake still moves.
    EXPECT_GT(glm::length(Shake(a).OffsetAt(0.5f)), 1.0f);
    for (int i = 1; i < 10; ++i) {
        const float p = static_cast<float>(i) / 10.0f;
        EXPECT_EQ(Shake(a).OffsetAt(p), Shake(b).OffsetAt(p)) << p;
    }
}

}  // namespace
}  // namespace engine::test
