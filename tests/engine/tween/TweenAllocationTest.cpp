/*
 * Steps a mixed load of running tweens and expects no allocation at all while they run. Setup and
 * the first two frames lie outside the counted stretch, because creating tweens, joining the
 * runner and reading start values may allocate. The counter is then started, 120 frames are
 * stepped directly on the runner, and the count is read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "TweenFixture.h"

namespace engine::test {
namespace {

class TweenAllocation : public TweenFixture {};

TEST_F(TweenAllocation, RunningTweensStepWithoutAllocating) {
    GameObject* panel = world.CreateObject("panel");
    // Sized once and never grown: the lambdas below hold references to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(200, 0.0f);
    for (float& v : values) {
        Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f, *panel)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Scale(panel->transform(), 0.9f, 0.55f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ShakeRotation(panel->transform(), 100.0f, 20.0f);
    std::string label, price, cash;
    // Room for the longest text up front, so that assign in the setters reuses the buffer and adds
    // no allocation of its own.
    label.reserve(256);
    price.reserve(256);
    cash.reserve(256);
    Tweens::Text([] { return std::string("Player"); }, [&label](const std::string& s) { label.assign(s); },
                 "<color=#ff0000>Ahmet Işık</color>", 0.5f, *panel)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Text(
        nullptr, [&price](const std::string& s) { price.assign(s); }, "<b>1500</b>", 0.5f, *panel, true,
        ScrambleMode::Numerals)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Counter([&cash](const std::string& s) { cash.assign(s); }, 0, 1000000, 0.5f, *panel, ",")
        .SetLoops(-1, LoopType::Yoyo);
    // The first steps join the tweens to the runner and read their start values; both may allocate.
    runner.AfterUpdate(kFrame, kFrame);
    runner.AfterUpdate(kFrame, kFrame);

    ::test::AllocationCounter::Start();
    // 120 frames of 1/64 second are 1.875 seconds, so the 0.3, 0.5 and 0.55 second yoyos turn
    // round several times inside the counted stretch.
    for (int frame = 0; frame < 120; ++frame) runner.AfterUpdate(kFrame, kFrame);
    EXPECT_EQ(::test::AllocationCounter::Stop(), 0);
    // 200 floats, the scale, the shake, two texts and the counter. The shake lasts 100 seconds and
    // the others loop endlessly, so none has ended.
    EXPECT_EQ(runner.Count(), 205);
    EXPECT_FALSE(cash.empty());
}

}  // namespace
}  // namespace engine::test
