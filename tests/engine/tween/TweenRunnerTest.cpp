/*
 * Covers what the runner does with many tweens at once: time scale, killing by target, callbacks
 * that change the set of tweens during a step, and owners that are destroyed while animated. Most
 * tests start linear tweens on local floats, advance the world by exact frames and compare values,
 * callback counts and the number of tweens left. Creation order matters in several of them, since
 * the tweens step in that order. The time scale is global state that the tests set through Time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "TweenFixture.h"

namespace engine::test {
namespace {

class TweenRunnerTest : public TweenFixture {
protected:
    // Both lambdas hold v by reference, so it must outlive the tween's last step. Linear easing
    // lets a test read progress straight from the value: 0.25 seconds into a one-second tween from
    // 0 to 1 gives 0.25.
    TweenHandle Animate(float& v, float end, float duration, const TweenLink& link = {}) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration, link)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenRunnerTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    float scaled = 0.0f, unscaled = 0.0f, delayed = 0.0f;
    Animate(scaled, 1.0f, 1.0f);
    auto realTime = Animate(unscaled, 1.0f, 1.0f).SetUpdate(true);
    Animate(delayed, 1.0f, 0.5f).SetDelay(0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // The delayed tween needs 0.5 seconds of delay plus 0.5 of running, so it ends on the last of
    // these frames.
    Run(1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(delayed, 1.0f);  // its delay counts real time too
    EXPECT_FALSE(realTime.IsActive());
    Time::SetTimeScale(0.5f);
    // One real second at half speed moves the scaled tween by 0.5; the second it spent at scale
    // zero added nothing.
    Run(1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenRunnerTest, AScaledTweenRunsAtTheTimeScaleItSetsItself) {
    // The finish slow motion drives the time scale from its own update.
    float c = 0.001f;
    bool done = false;
    // The tween advances by scaled time and its value becomes the scale, so that value must stay
    // above zero for it to get anywhere.
    Tweens::To<float>([&c] { return c; }, [&c](float v) { c = v; }, 1.0f, 1.0f, TweenLink{})
        .OnUpdate([&c] { Time::SetTimeScale(c); })
        .OnComplete([&done] { done = true; });
    // The scale is still small for much of this second, so the tween covers less than its
    // one-second duration.
    Run(1.0f);
    EXPECT_FALSE(done);
    EXPECT_GT(c, 0.001f);
    Run(10.0f);
    EXPECT_TRUE(done);
    // Exact, because the final update runs after the end value has been written.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TweenRunnerTest, KillTweensOfTouchesOnlyThatTarget) {
    // Only the addresses of these two are used, as identities for the targets.
    int a = 0, b = 0;
    float a1 = 0, a2 = 0, b1 = 0;
    std::vector<std::string> order;
    Animate(a1, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { order.push_back("a1"); });
    Animate(b1, 1.0f, 1.0f).SetTarget(&b).OnComplete([&] { order.push_back("b1"); });
    Animate(a2, 2.0f, 1.0f).SetTarget(&a).OnComplete([&] { order.push_back("a2"); });
    Run(0.25f);
    EXPECT_EQ(runner.CountOf(&a), 2);

    // Passing true moves each tween to its end value and runs its completion; the result is how
    // many were ended.
    EXPECT_EQ(runner.KillTweensOf(&a, true), 2);
    EXPECT_EQ(a1, 1.0f);
    EXPECT_EQ(a2, 2.0f);
    // Creation order, with b1, made between the two, left out.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_FLOAT_EQ(b1, 0.25f);
    EXPECT_EQ(runner.CountOf(&a), 0);
    EXPECT_EQ(runner.KillTweensOf(&a), 0);

    EXPECT_EQ(runner.KillTweensOf(&b), 1);
    Run(1.0f);
    // A kill without completing leaves b1 where it was and adds nothing to the log.
    EXPECT_FLOAT_EQ(b1, 0.25f);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenRunnerTest, ACompletionThatRestartsItsTargetIsNotKilledByTheSameCall) {
    // "When the alpha tween completes, start again": the restart must survive the kill that completed it.
    int target = 0;
    float alpha = 1.0f;
    Animate(alpha, 0.5f, 0.3f).SetTarget(&target).OnComplete([&] { Animate(alpha, 0.0f, 0.45f).SetTarget(&target); });
    Run(0.125f);
    // Counts the finished tween only; the one its completion started is neither counted nor
    // killed.
    EXPECT_EQ(runner.KillTweensOf(&target, true), 1);
    // Still the first tween's end value, since the restarted one has not stepped yet.
    EXPECT_EQ(alpha, 0.5f);
    EXPECT_EQ(runner.CountOf(&target), 1);
    // Longer than the 0.45 seconds of the restart, which therefore reaches 0.
    Run(0.5f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenRunnerTest, CallbacksMayStartKillAndCompleteOthersWhileTheRunnerSteps) {
    float first = 0, killed = 0, completed = 0, started = 0;
    int completions = 0;
    TweenHandle toKill = Animate(killed, 1.0f, 1.0f);
    TweenHandle toComplete = Animate(completed, 1.0f, 1.0f);
    int startedWrites = 0;
    // Created last, so it steps after the two it ends.
    Animate(first, 1.0f, 0.25f).OnComplete([&] {
        toKill.Kill();
        toComplete.Kill(true);
        Tweens::To<float>([&] { return started; },
                          [&](float v) {
                              started = v;
                              ++startedWrites;
                          },
                          1.0f, 0.25f, TweenLink{})
            .OnComplete([&] { ++completions; });
    });
    // Attached through the handle after creation but before any step, so the completing kill finds
    // it.
    toComplete.OnComplete([&] { ++completions; });
    Run(0.25f);
    // This tween had already stepped in the frame that killed it; the value is kept to show that
    // no later frame moves it.
    const float killedAt = killed;
    EXPECT_EQ(completed, 1.0f);
    // Comes from the tween that was completed by the kill; the one started in the callback adds
    // the second later.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(startedWrites, 0) << "a tween made by a callback takes its first step on the next frame";
    Run(kFrame);
    EXPECT_EQ(startedWrites, 1);
    Run(0.25f);
    EXPECT_EQ(killed, killedAt);
    EXPECT_EQ(started, 1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenRunnerTest, AKillInOneCallbackStopsATweenLaterInTheSameFrame) {
    float a = 0, b = 0;
    int bWrites = 0;
    // Declared empty first, because the earlier tween's callback names it. The capture is by
    // reference, so the callback sees the handle assigned below.
    TweenHandle later;
    Animate(a, 1.0f, 0.25f).OnComplete([&] { later.Kill(); });
    later = Tweens::To<float>([&] { return b; },
                              [&](float v) {
                                  b = v;
                                  ++bWrites;
                              },
                              1.0f, 1.0f, TweenLink{});
    // Stops one frame before the first tween completes, so the next frame holds both the kill and
    // the step it has to prevent.
    Run(0.25f - kFrame);
    const int before = bWrites;
    Run(kFrame);
    EXPECT_EQ(bWrites, before);
}

// Owns the animated value, as a UI widget or a car part would.
class Holder : public Component {
public:
    float value = 0.0f;
};

struct Calls {
    int setter = 0;
    int update = 0;
    int step = 0;
    int complete = 0;
    int Total() const { return setter + update + step + complete; }
};

// Whether the whole object goes or just the component the tween is linked to.
enum class Destroyed { Object, Component };

class DestroyedTargets : public TweenRunnerTest, public ::testing::WithParamInterface<Destroyed> {
protected:
    void DestroyIt(GameObject* object, Holder* holder) {
        if (GetParam() == Destroyed::Object) {
            world.Destroy(object);
        } else {
            world.Destroy(holder);
        }
    }
};

TEST_P(DestroyedTargets, NeverHearFromTheirTweensAgain) {
    GameObject* object = world.CreateObject("coin");
    Holder* holder = object->AddComponent<Holder>();
    Calls calls;
    // Linked to the holder, whose memory the getter, setter and update callback all use; a call
    // after it is destroyed would touch a dead object.
    auto handle = Tweens::To<float>([holder] { return holder->value; },
                                    [holder, &calls](float v) {
                                        holder->value = v;
                                        ++calls.setter;
                                    },
                                    1.0f, 1.0f, *holder)
                      .SetLoops(3, LoopType::Yoyo)
                      .OnUpdate([holder, &calls] {
                          ++calls.update;
                          // Leaves the value alone but does access the holder.
                          holder->value += 0.0f;
                      })
                      .OnStepComplete([&calls] { ++calls.step; })
                      .OnComplete([&calls] { ++calls.complete; });
    // Its delay runs out just as the holder is destroyed, so this covers a tween at the edge of
    // starting as well as one in mid-flight.
    Tweens::Fade([holder] { return Color(1, 1, 1, holder->value); }, [holder](Color c) { holder->value = c.a; }, 0.0f,
                 1.0f, *holder)
        .SetDelay(0.5f);
    Run(0.5f);
    DestroyIt(object, holder);
    Run(kFrame);  // the frame that destroys it
    // Taken after the frame of destruction, so calls made during that frame are allowed and later
    // ones are not.
    const int afterDestroy = calls.Total();

    Run(5.0f);
    // Completing through the handle, by target and for all tweens must each find nothing left to
    // call.
    handle.Kill(true);
    runner.KillTweensOf(holder, true);
    runner.KillAll(true);
    EXPECT_EQ(calls.Total(), afterDestroy);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(runner.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Both, DestroyedTargets, ::testing::Values(Destroyed::Object, Destroyed::Component),
                         [](const ::testing::TestParamInfo<Destroyed>& info) {
                             return std::string(info.param == Destroyed::Object ? "GameObject" : "Component");
                         });

TEST_F(TweenRunnerTest, ALinkedOwnerOfTheCallbacksStopsTheTweenToo) {
    GameObject* coin = world.CreateObject("coin");
    GameObject* hud = world.CreateObject("hud");
    Holder* counter = hud->AddComponent<Holder>();
    bool completed = false;
    // The tween moves the coin, but its completion writes to a component of another object. The
    // link ties it to that component too, so destroying the hud ends it although the coin lives
    // on.
    Tweens::Move(coin->transform(), {0.0f, 100.0f, 0.0f}, 0.5f).SetLink(*counter).OnComplete([counter, &completed] {
        counter->value += 1.0f;
        completed = true;
    });
    Run(0.25f);
    world.Destroy(hud);
    Run(0.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.Count(), 0);
    // The coin still exists and stopped on the way, short of its goal.
    EXPECT_LT(coin->transform().Position().y, 100.0f);
}

TEST_F(TweenRunnerTest, TransformTweensOfADestroyedObjectEndQuietly) {
    GameObject* finger = world.CreateObject("finger");
    GameObject* child = world.CreateObject("glow", &finger->transform());
    Tweens::Scale(child->transform(), 0.8f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ShakeRotation(child->transform(), 1.0f, 30.0f);
    // One tween on the parent and two on the child, all in mid-flight when the parent is
    // destroyed.
    Tweens::LocalMove(finger->transform(), {0.0f, 1.0f, 0.0f}, 0.5f);
    Run(0.25f);
    world.Destroy(finger);  // the child goes with it
    Run(1.0f);
    // The endless yoyo cannot finish by itself, so a count of zero shows that destroying the
    // parent ended the child's tweens.
    EXPECT_EQ(runner.Count(), 0);
}

}  // namespace
}  // namespace engine::test
