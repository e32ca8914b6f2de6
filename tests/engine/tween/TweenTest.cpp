/*
 * Pins down the life of a single tween: start value, easing, loops, delay, pause, kill and
 * completion, and the order in which callbacks run. The fixture animates one member float through
 * a getter and setter, counts the writes and logs callbacks as strings. Tests set up a tween
 * through its handle, advance the world by whole frames and compare value and log. Frame times add
 * up exactly, so many tests check the frame before an event and then the event's own frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

// One float animated from 0 to 1 unless a test says otherwise, with a log of callbacks.
class TweenTest : public TweenFixture {
protected:
    // The start is read from the member when the tween begins, not here, so a test may still
    // change it before the first step or during a delay.
    TweenHandle Animate(float end, float duration) {
        return Tweens::To<float>([this] { return value; },
                                 [this](float v) {
                                     value = v;
                                     ++writes;
                                 },
                                 end, duration, TweenLink{});
    }
    // Sets both completion callbacks on the given handle, so a handler of those kinds set earlier
    // should not be expected to run.
    TweenHandle Logged(TweenHandle h) {
        return h.OnStepComplete([this] { log.push_back("step"); }).OnComplete([this] { log.push_back("complete"); });
    }

    float value = 0.0f;
    int writes = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, NamingNoEaseFollowsOutQuad) {
    Animate(1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, EvaluateEase(Ease::OutQuad, 0.5f));
    // OutQuad at the half: 1 - (1 - 0.5)² = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, EndsExactlyOnTheEndValueOnTheFrameItsDurationRunsOut) {
    auto h = Logged(Animate(3.0f, 0.5f).SetEase(Ease::InOutBack));
    Run(0.5f - kFrame);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NE(value, 3.0f);
    Run(kFrame);
    // Compared exactly: the last frame has to land on the end value itself, not on an eased value
    // close to it.
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"step", "complete"}));
    EXPECT_EQ(runner.Count(), 0);
}

struct LoopCase {
    // Becomes the suffix of the test's name, so only letters, digits and underscores will do.
    const char* name;
    int loops;
    LoopType type;
    // Where a tween from 0 to 1 rests after its last loop.
    float finalValue;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, RunLoopsTimesAndEndWhereTheLoopTypeSays) {
    const LoopCase& c = GetParam();
    int steps = 0;
    int completions = 0;
    auto h = Animate(1.0f, 0.25f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completions; });
    // Each loop is 16 frames. Three loops make 48, so this runs 47 and leaves the deciding frame
    // for the second call.
    Run(0.25f * static_cast<float>(c.loops) - kFrame);
    EXPECT_TRUE(h.IsActive()) << "one frame before the last loop ends";
    // The last loop's step falls on the final frame together with the completion.
    EXPECT_EQ(steps, c.loops - 1);
    EXPECT_EQ(completions, 0);
    Run(kFrame);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, c.finalValue);
    // Runs on to show that a finished tween does not complete again.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

// An even yoyo ends at 0 and an odd one at 1. Incremental starts each loop where the last one
// ended, so three loops go 0, 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, 1.0f},
                                           LoopCase{"RestartTwice", 2, LoopType::Restart, 1.0f},
                                           LoopCase{"YoyoTwiceEndsAtStart", 2, LoopType::Yoyo, 0.0f},
                                           LoopCase{"YoyoThriceEndsAtEnd", 3, LoopType::Yoyo, 1.0f},
                                           LoopCase{"YoyoFourTimesEndsAtStart", 4, LoopType::Yoyo, 0.0f},
                                           LoopCase{"IncrementalThrice", 3, LoopType::Incremental, 3.0f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoGoesThereAndRetracesTheSamePathBack) {
    std::vector<float> seen;
    Animate(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(value); });
    // Four frames a leg. The turning point 1.0 is seen once, as the end of the first leg, and the
    // way back begins at 0.75.
    Run(2.0f, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));

    // With an uneven ease the way back passes the same values in reverse order.
    float forward = 0, back = 0;
    value = 0.0f;
    Animate(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutCubic);
    Run(0.75f, 0.25f);
    forward = value;
    // From 0.75 to 1.25 seconds: a quarter to the top and a quarter back, which is the same point
    // of the curve as before.
    Run(0.5f, 0.25f);
    back = value;
    EXPECT_FLOAT_EQ(back, forward);
}

TEST_F(TweenTest, RestartJumpsBackAndIncrementalCarriesOn) {
    Animate(1.0f, 1.0f).SetLoops(3, LoopType::Restart).SetEase(Ease::Linear);
    // One full loop and a quarter of the next, which began again at 0.
    Run(1.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);

    float counted = 10.0f;
    Tweens::To<float>([&] { return counted; }, [&](float v) { counted = v; }, 12.0f, 1.0f, TweenLink{})
        .SetLoops(3, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Run(1.5f, 0.25f);
    EXPECT_FLOAT_EQ(counted, 13.0f);  // half-way through the second loop, which runs 12 → 14
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0;
    bool completed = false;
    auto h = Animate(0.8f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    Run(100.0f, 0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
    // 100 seconds hold 200 legs of 0.5 seconds, and each reports its step.
    EXPECT_EQ(steps, 200);
    EXPECT_FLOAT_EQ(value, 0.0f);  // an even number of legs: back at the start
    EXPECT_EQ(runner.Count(), 1);
}

TEST_F(TweenTest, StepCompletesForEveryLoopThenCompletesOnceEvenWhenOneFrameSpansThemAll) {
    std::vector<int> loopsSeen;
    // Five loops of 1/32 second take about 0.16 seconds, less than the single 0.25 second frame
    // run below.
    TweenHandle h = Animate(1.0f, 1.0f / 32.0f).SetLoops(5);
    // The loop being reported is already included in CompletedLoops when the callback runs, and
    // the tween already counts as complete inside its completion callback.
    h.OnStepComplete([&] {
         log.push_back("step");
         loopsSeen.push_back(h.Get()->CompletedLoops());
     }).OnComplete([&] { log.push_back(h.IsComplete() ? "complete" : "complete while still active"); });
    Run(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "step", "step", "complete"}));
    EXPECT_EQ(loopsSeen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TweenTest, OnUpdateRunsOncePerFrameAfterTheValueIsWritten) {
    std::vector<float> seen;
    Animate(1.0f, 0.25f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(value); });
    Run(1.0f);
    // A quarter of a second is 16 frames. The rest of the run adds no calls, so updates stop with
    // the tween.
    ASSERT_EQ(seen.size(), 16u);
    EXPECT_FLOAT_EQ(seen.front(), 1.0f / 16.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, KillLeavesTheValueAndCallsNothing) {
    auto h = Logged(Animate(1.0f, 1.0f).OnUpdate([this] { log.push_back("update"); }));
    Run(0.5f);
    // Forget the updates so far, so that any entry left at the end must have come after the kill.
    log.clear();
    const float half = value;
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Run(1.0f);
    EXPECT_EQ(value, half);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    auto h = Logged(Animate(1.0f, 1.0f));
    Run(0.25f);
    h.Kill(true);
    EXPECT_EQ(value, 1.0f);
    // A forced completion does not report the loop it cuts short: there is no "step".
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    // The tween is over, so neither of these calls may complete it a second time.
    h.Kill(true);
    h.Complete();
    Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, CompleteLandsWhereTheLastLoopEnds) {
    value = 0.2f;
    // Completed before its first step, so the start of 0.2 has to be read as part of completing.
    Animate(0.5f, 0.3f).SetLoops(4, LoopType::Yoyo).Complete();
    EXPECT_FLOAT_EQ(value, 0.2f);  // an even yoyo ends where it began

    value = 0.0f;
    Animate(1.0f, 1.0f).SetLoops(3, LoopType::Incremental).Complete();
    // Three loops of +1 from 0, reached without running any of them.
    EXPECT_FLOAT_EQ(value, 3.0f);

    // Endless: the end value, whichever leg it was on.
    value = 1.0f;
    auto pulse = Animate(0.8f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // Half-way through the second leg, on the way back from 0.8 to 1.0; completing still goes to
    // 0.8.
    Run(0.75f);
    pulse.Complete();
    EXPECT_FLOAT_EQ(value, 0.8f);
    // Both outcomes are accepted: the handle no longer finds the tween, or finds it marked
    // complete.
    EXPECT_TRUE(pulse.Get() == nullptr || pulse.IsComplete());
}

TEST_F(TweenTest, CompletingBeforeTheDelayIsOverStillReadsTheStartFirst) {
    value = 0.4f;
    bool completed = false;
    auto h = Animate(1.0f, 1.0f).SetDelay(2.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Run(0.5f);
    EXPECT_EQ(writes, 0);
    h.Kill(true);
    // An even yoyo ends at its start, so 0.4 is only right if the start was read before jumping to
    // the end.
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DeadHandlesDoNothing) {
    // Refers to no tween: every call on it is ignored, and the setters still return a handle to
    // chain on.
    TweenHandle none;
    none.Kill(true);
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL() << "no tween to complete"; });
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());

    int completions = 0;
    auto done = Animate(1.0f, 0.25f).OnComplete([&] { ++completions; });
    Run(0.5f);
    done.Kill(true);
    // More loops and a Play must not bring a finished tween back.
    done.SetLoops(-1).Play();
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(done.Get(), nullptr);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    auto h = Animate(1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(writes, 0);
    value = 0.5f;  // moved by game code during the delay: the tween starts from here
    // Uses up the rest of the delay; from here the tween runs from 0.5 to 1, so half a second
    // later it is at 0.75.
    Run(0.25f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayCarriesOn) {
    auto h = Animate(1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Paused time does not count: 0.75 seconds of the duration are still left afterwards.
    Run(5.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(h.IsActive());
    h.Play();
    Run(0.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 60.0f;
    // The end is given as an offset: 60 + 18 = 78.
    Animate(18.0f, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 78.0f);
}

TEST_F(TweenTest, ACurveCanStandInForTheEase) {
    const AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // The lambda holds its own copy of the curve, so the ease does not depend on the local one.
    Animate(1.0f, 1.0f).SetEase([curve](float t) { return curve.Evaluate(t); });
    Run(0.25f);
    EXPECT_NEAR(value, 0.15625f, 1e-6f);  // 3s² - 2s³ at 0.25
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrame) {
    auto h = Logged(Animate(5.0f, 0.0f).SetLoops(3));
    Run(kFrame);
    EXPECT_EQ(value, 5.0f);
    // No time passes between the loops, yet each of the three reports its step before the single
    // completion.
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "complete"}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    TweenHandle h = Animate(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { log.push_back("complete"); });
    // Set in a second statement because the callback needs the handle, which it holds by
    // reference.
    h.OnUpdate([&] {
        if (value >= 0.5f) h.Kill();
    });
    Run(2.0f);
    // The kill comes from the update after the value is written, so the tween stays at exactly the
    // value that triggered it and never completes.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::test
