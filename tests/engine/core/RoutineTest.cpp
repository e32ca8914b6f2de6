/*
 * Checks how coroutine routines advance with a world's frames and how they end. A routine is
 * started on a component, its owner; it runs at once up to its first wait, and the frames run by
 * the world then resume it. Stopping, destroying or deactivating the owner cancels its routines.
 * The routines report through references to counters, flags or a trace, so what they refer to must
 * outlive them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// Adds nothing of its own; it is there so that routines have a component to belong to.
class Host : public Component {};

struct Trace {
    std::vector<std::string> steps;
};

// The coroutine keeps the reference, not a copy of the trace, so the trace must live as long as
// the routine may still be resumed.
Routine Sequence(Trace& trace, float seconds) {
    trace.steps.push_back("begin");
    co_await WaitForSeconds(seconds);
    trace.steps.push_back("after wait");
    co_await NextFrame();
    trace.steps.push_back("next frame");
}

class RoutineTest : public ::testing::Test {
protected:
    Host* MakeHost(const std::string& name = "host") { return world.CreateObject(name)->AddComponent<Host>(); }
    World world;
    Trace trace;
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenWaitsInScaledTime) {
    Host* host = MakeHost();
    host->StartRoutine(Sequence(trace, 0.1f));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    world.RunFrames(5, 0.02f);  // 0.1 s
    // The wait ends within the fifth frame, but NextFrame then holds the last step back until the
    // Tick below.
    EXPECT_EQ(trace.steps.size(), 2u);
    world.Tick(0.02f);
    EXPECT_EQ(trace.steps.back(), "next frame");
    EXPECT_EQ(world.Routines().Count(), 0);
}

TEST_F(RoutineTest, ZeroWaitStillYieldsOneFrame) {
    Host* host = MakeHost();
    host->StartRoutine(Sequence(trace, 0.0f));
    EXPECT_EQ(trace.steps.size(), 1u);
    world.Tick(0.02f);
    EXPECT_EQ(trace.steps.size(), 2u);
}

// Counts once when started and once per frame after that, so n frames give n + 1. It has no end of
// its own and runs until it is cancelled.
Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppingAnOwnerCancelsAllItsRoutinesAndNoOthers) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    int a1 = 0, a2 = 0, b1 = 0;
    a->StartRoutine(Counter(a1));
    a->StartRoutine(Counter(a2));
    b->StartRoutine(Counter(b1));
    world.RunFrames(3);
    a->StopAllRoutines();
    world.RunFrames(3);
    // One count at the start and one for each of the first 3 frames make 4; b's routine also sees
    // the later 3 and reaches 7.
    EXPECT_EQ(a1, 4);
    EXPECT_EQ(a2, 4);
    EXPECT_EQ(b1, 7);
}

TEST_F(RoutineTest, RoutineStartedOnAnotherComponentBelongsToIt) {
    Host* caller = MakeHost("caller");
    Host* owner = MakeHost("owner");
    int count = 0;
    owner->StartRoutine(Counter(count));  // the caller's code, the owner's routine
    caller->StopAllRoutines();
    world.RunFrames(2);
    // One count at the start plus two frames. Ownership follows the component StartRoutine is
    // called on, not the code that calls it.
    EXPECT_EQ(count, 3) << "stopping the caller leaves the owner's routine running";
    EXPECT_EQ(world.Routines().CountOwnedBy(*owner), 1);
    owner->StopAllRoutines();
    world.RunFrames(2);
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, DestroyedOwnerCancelsItsRoutines) {
    Host* host = MakeHost();
    int count = 0;
    host->StartRoutine(Counter(count));
    world.Destroy(&host->gameObject());
    world.RunFrames(3);
    // Counted once at the start and once in the first of the three frames, at the end of which the
    // owner goes.
    EXPECT_EQ(count, 2) << "runs in the frame of the destroy, never after";
    EXPECT_EQ(world.Routines().Count(), 0);
}

TEST_F(RoutineTest, DeactivatedOwnerCancelsItsRoutines) {
    Host* host = MakeHost();
    int count = 0;
    host->StartRoutine(Counter(count));
    host->gameObject().SetActive(false);
    world.RunFrames(3);
    // Unlike Destroy, deactivating cancels at once: only the count made at the start remains.
    EXPECT_EQ(count, 1);
}

Routine StopsItself(Host& self, int& after) {
    co_await NextFrame();
    // Called from inside the running routine. A coroutine cannot be destroyed while it is
    // executing, so the cancellation has to wait until it suspends.
    self.StopAllRoutines();
    ++after;  // the rest of this segment still runs
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineStoppingItsOwnOwnerEndsAtItsNextWait) {
    Host* host = MakeHost();
    int after = 0;
    int other = 0;
    host->StartRoutine(StopsItself(*host, after));
    host->StartRoutine(Counter(other));
    world.RunFrames(4);
    EXPECT_EQ(after, 1);
    // A loose bound, because the sibling may be resumed before or after StopsItself in the first
    // frame: it ends at 2 or at 1.
    EXPECT_LE(other, 2);
    EXPECT_EQ(world.Routines().Count(), 0);
}

TEST_F(RoutineTest, SingleRoutineStopLeavesSiblings) {
    Host* host = MakeHost();
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Counter(a));
    host->StartRoutine(Counter(b));
    host->StopRoutine(ha);
    world.RunFrames(2);
    // The first segment had already run inside StartRoutine, so stopping straight away still
    // leaves a count of 1.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

// One body for both clocks, so the two routines differ only in the kind of wait.
Routine Waits(float seconds, bool realTime, bool& done) {
    if (realTime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    done = true;
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Host* host = MakeHost();
    bool scaledDone = false, realDone = false;
    host->StartRoutine(Waits(0.5f, false, scaledDone));
    host->StartRoutine(Waits(0.5f, true, realDone));
    // Set after both routines have begun waiting, so the freeze acts on a wait already under way.
    Time::SetTimeScale(0.0f);
    world.RunFrames(60);  // a second of real time
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    Time::SetTimeScale(1.0f);
    // 31 frames of 1/60 s are about 0.517 s, one frame more than the 0.5 s wait. Nothing of the
    // frozen second counts towards it.
    world.RunFrames(31);
    EXPECT_TRUE(scaledDone);
}

Routine Child(int& stage) {
    co_await WaitForSeconds(0.05f);
    stage = 1;
}

Routine Parent(Host& host, int& stage, bool& parentDone) {
    RoutineHandle child = host.StartRoutine(Child(stage));
    co_await WaitFor(child);
    // Records whether the child had finished by the time the parent resumed; resuming too early
    // would store false.
    parentDone = stage == 1;
}

TEST_F(RoutineTest, RoutineCanWaitForAnother) {
    Host* host = MakeHost();
    int stage = 0;
    bool parentDone = false;
    host->StartRoutine(Parent(*host, stage, parentDone));
    // The child's 0.05 s takes about three of these frames, so ten leave room for the parent to
    // resume after it.
    world.RunFrames(10, 0.02f);
    EXPECT_TRUE(parentDone);
}

}  // namespace
}  // namespace engine
