/*
 * Checks that seeded draws repeat, stay within their ranges and do not mix between worlds. Some
 * tests use a generator directly; others go through the static accessors, which draw from the
 * world that is running or, outside a frame, from the only one alive.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    RandomGenerator random;
    random.InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(random.Range(0, 1000));
    // Seeding again part-way restarts the sequence, whatever was drawn before.
    random.InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(0, 1000), first[i]);
    random.InitState(43);
    std::vector<int> other;
    for (int i = 0; i < 20; ++i) other.push_back(random.Range(0, 1000));
    EXPECT_NE(other, first);
}

TEST(RandomTest, RangesStayInBounds) {
    RandomGenerator random;
    random.InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        // The upper bound of an integer range is excluded, so 3, 4 and 5 can come up; the float
        // range below may reach its maximum.
        const int v = random.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const glm::vec2 p = random.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-5f);
        const Color c = random.ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
        // The largest channel of an HSV colour equals its value, which is drawn from 0.5 to 1
        // here.
        ASSERT_GE(std::max({c.r, c.g, c.b}), 0.5f - 1e-5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its minimum";
}

// Two races side by side: what one world draws must not move the other's sequence.
TEST(RandomTest, EachWorldDrawsFromItsOwnStream) {
    World alone;
    alone.random().InitState(42);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(alone.random().Range(0, 1000));

    World a;
    World b;
    a.random().InitState(42);
    b.random().InitState(42);
    std::vector<int> fromA;
    std::vector<int> fromB;
    for (int i = 0; i < 20; ++i) {
        {
            // The inner block ends a's turn before b's begins, so the static calls below draw from
            // b.
            const World::Running running(a);
            fromA.push_back(Random::Range(0, 1000));
        }
        const World::Running running(b);
        // b draws twice as often; a must not notice.
        fromB.push_back(Random::Range(0, 1000));
        (void)Random::Value();
    }
    EXPECT_EQ(fromA, expected);
    // Only the first draws can be compared: b's extra Value call shifts its sequence from the
    // second draw on.
    EXPECT_EQ(fromB.front(), expected.front());
}

TEST(RandomTest, TheStaticAccessorsReadTheOnlyWorldOutsideAFrame) {
    World world;
    Random::InitState(5);
    // With a range this wide, two unrelated streams would hardly give the same number by chance.
    const int first = Random::Range(0, 1 << 30);
    world.random().InitState(5);
    EXPECT_EQ(world.random().Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace engine
