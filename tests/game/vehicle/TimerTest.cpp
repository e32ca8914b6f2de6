/*
 * Drives a Timer component through whole frames of a world and checks whether it is running, has
 * finished, and how many seconds remain. Most behaviour sits in a table whose steps are lambdas
 * acting on the fixture, and each row gets a new timer. Two further tests cover the two length
 * fields and scaled time.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/vehicle/Timer.h"

namespace game {
namespace {

// At this step 30 frames make half a second and 60 make one.
constexpr float kFrame = 1.0f / 60.0f;

// Public: the table's steps drive the fixture.
class TimerTest : public testing::Test {
public:
    engine::World world;
    // Members initialise in declaration order, so world must stay above timer.
    Timer* timer = world.CreateObject("Car")->AddComponent<Timer>();

    void Frames(int n) { world.RunFrames(n, kFrame); }
};

TEST_F(TimerTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(TimerTest&)> steps;
        bool running;
        bool finished;
        float secondsLeft;
    };
    const Case cases[] = {
        {"never run", [](TimerTest&) {}, false, false, 0.0f},
        {"run without a length",
         [](TimerTest& t) {
             // With no length set, Run does not start the count, and the timer does not report
             // finished either.
             t.timer->Run();
             t.Frames(3);
         },
         false, false, 0.0f},
        {"run with a negative length",
         [](TimerTest& t) {
             t.timer->SetDuration(-1.0f);
             t.timer->Run();
         },
         false, false, 0.0f},
        {"counting",
         [](TimerTest& t) {
             t.timer->SetDuration(1.0f);
             t.timer->Run();
             t.Frames(30);
         },
         true, false, 0.5f},
        {"ran out",
         [](TimerTest& t) {
             t.timer->SetDuration(1.0f);
             t.timer->Run();
             // One frame more than a second, since sixty rounded float steps may sum to just under
             // 1.
             t.Frames(61);
         },
         false, true, 0.0f},
        {"stopped while counting",
         [](TimerTest& t) {
             t.timer->SetDuration(1.0f);
             t.timer->Run();
             t.Frames(30);
             t.timer->Stop();
         },
         false, false, 0.0f},
        {"stopped after running out",
         [](TimerTest& t) {
             t.timer->SetDuration(0.5f);
             t.timer->Run();
             t.Frames(40);
             // Stop also clears the finished state, which 40 frames had set on a half-second
             // timer.
             t.timer->Stop();
         },
         false, false, 0.0f},
        {"new length ignored while counting",
         [](TimerTest& t) {
             t.timer->SetDuration(1.0f);
             t.timer->Run();
             t.Frames(30);
             t.timer->SetDuration(5.0f);
             // 61 frames in total pass the first length of 1 s; had the 5 s applied, about 4 s
             // would remain.
             t.Frames(31);
         },
         false, true, 0.0f},
        {"time added while counting",
         [](TimerTest& t) {
             t.timer->SetDuration(1.0f);
             t.timer->Run();
             t.Frames(30);
             t.timer->AddTime(1.0f);
             // 1 s plus 1 s added, less 90 frames (1.5 s), leaves 0.5 s.
             t.Frames(60);
         },
         true, false, 0.5f},
        {"run again after running out",
         [](TimerTest& t) {
             t.timer->SetDuration(0.5f);
             t.timer->Run();
             t.Frames(40);
             t.timer->Run();
             // The second Run starts again from the full 0.5 s, and 6 frames take 0.1 s.
             t.Frames(6);
         },
         true, false, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps reach the timer through the fixture, so it must be swapped before they run.
        timer = world.CreateObject(c.name)->AddComponent<Timer>();
        c.steps(*this);
        EXPECT_EQ(timer->Running(), c.running);
        EXPECT_EQ(timer->Finished(), c.finished);
        EXPECT_NEAR(timer->SecondsLeft(), c.secondsLeft, 1e-4f);
    }
}

TEST_F(TimerTest, AddTimeKeepsThePublicLength) {
    timer->SetDuration(2.0f);
    timer->Run();
    timer->AddTime(0.75f);
    EXPECT_FLOAT_EQ(timer->totalSeconds, 2.75f);
    EXPECT_FLOAT_EQ(timer->totalSecondsPublic, 2.0f);
}

TEST_F(TimerTest, CountsScaledTime) {
    timer->SetDuration(1.0f);
    timer->Run();
    engine::Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_TRUE(timer->Running());
    EXPECT_NEAR(timer->SecondsLeft(), 0.5f, 1e-4f);
    // 121 frames at half speed count about 1.008 s, just past the length.
    Frames(61);
    EXPECT_TRUE(timer->Finished());
}

}  // namespace
}  // namespace game
