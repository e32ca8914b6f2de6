// Feeds real SDL events through the pump; needs SDL's event queue only, no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// Pushes hand-built SDL events into SDL's queue and checks what an EventPump makes of them:
// pointer events, keys and screen size in an Input, and resize, focus, quit and text edits in the
// returned WindowEvents. The fixture's helpers each fill in one kind of event, and its Pump polls
// the queue and then begins an input frame, so expectations describe what arrived since the
// previous pump. SDL measures y downwards and the game upwards, so expected heights are the window
// height minus the SDL y. The last tests need no queue: they cover the frame timer, the default
// screen size and the vibration log.
constexpr glm::ivec2 kWindow{540, 1170};

class EventPumpTest : public ::testing::Test {
protected:
    // The event queue belongs to the whole process, so whatever is already waiting in it is
    // flushed; a leftover event would add to the exact event counts the tests expect.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts subsystem initialisations, so this quit pairs with the one init in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so the address of the by-value parameter is enough. A
    // result of 1 means queued; 0 would mean an event filter dropped it. A failed ASSERT returns
    // from this helper only, and the test itself runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y are window pixels from the top left. The device id matters because SDL marks the
    // mouse events it makes up from touches with SDL_TOUCH_MOUSEID.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // each type must be filled through its own member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Finger positions are fractions of the window from its top left, not pixels: on a 540 x 1170
    // window (0.5, 0.25) is 270 across and 292.5 down.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Modifiers stay zero here; the editing-key test builds its own events because it needs Shift
    // and Control.
    static void KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        Push(e);
    }
    // For a size change a and b are the new width and height; the focus events leave them at zero.
    static void WindowEvent(Uint8 event, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        Push(e);
    }

    // The order matters: Poll hands the waiting events to the input, then FrameBegin makes them
    // the current frame's, which is what Events() and the ThisFrame queries are read for.
    WindowEvents Pump() {
        const WindowEvents out = pump_.Poll(input_);
        input_.FrameBegin();
        return out;
    }

    // One pump lives through a whole test, so fingers still down and the last window size carry
    // over from one Pump to the next. Each test gets a fresh fixture, so finger numbering starts
    // again.
    EventPump pump_{kWindow};
    Input input_;
};

TEST_F(EventPumpTest, MouseBecomesThePointerWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Pump();
    EXPECT_TRUE(input_.PointerPressedThisFrame());
    // 1170 - 200 = 970.
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(100.0f, 970.0f));
    Mouse(SDL_MOUSEMOTION, 120, 100);
    Mouse(SDL_MOUSEBUTTONUP, 130, 0);
    Pump();
    ASSERT_EQ(input_.Events().size(), 2u);
    EXPECT_EQ(input_.Events()[0].kind, PointerEventKind::Move);
    EXPECT_EQ(input_.Events()[0].position, glm::vec2(120.0f, 1070.0f));
    EXPECT_TRUE(input_.PointerReleasedThisFrame());
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(130.0f, 1170.0f));
}

TEST_F(EventPumpTest, TouchBecomesThePointerAndItsMouseEchoIsDropped) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // SDL repeats touches as mouse events from the touch "mouse"; they must not count twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 292, SDL_TOUCH_MOUSEID);
    Pump();
    ASSERT_EQ(input_.Events().size(), 1u);
    EXPECT_EQ(input_.Events()[0].kind, PointerEventKind::Down);
    // x = 0.5 * 540 = 270 and y = (1 - 0.25) * 1170 = 877.5. The echo's whole-pixel 292 would have
    // given 878, so this also shows which event was used.
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(270.0f, 877.5f));
    Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 324, 585, SDL_TOUCH_MOUSEID);
    Pump();
    ASSERT_EQ(input_.Events().size(), 2u);
    EXPECT_TRUE(input_.PointerReleasedThisFrame());
    // 0.6 has no exact float value, so the product with 540 is compared with a tolerance.
    EXPECT_NEAR(input_.PointerPosition().x, 324.0f, 1e-3f);
    EXPECT_NEAR(input_.PointerPosition().y, 585.0f, 1e-3f);
}

TEST_F(EventPumpTest, EveryFingerIsItsOwnPointerAndTheMouseWaitsForThemAll) {
    Finger(SDL_FINGERDOWN, 71, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 93, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 93, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 71, 0.2f, 0.2f);
    Finger(SDL_FINGERUP, 93, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 55, 0.5f, 0.5f);  // never went down: dropped
    Pump();
    struct Seen {
        PointerEventKind kind;
        int pointer;
    };
    // SDL ids 71 and 93 become pointers 1 and 2 in the order they went down; number 0 is the
    // mouse's. Six events went in and five come out, in the order they were pushed.
    const Seen expected[] = {{PointerEventKind::Down, 1},
                             {PointerEventKind::Down, 2},
                             {PointerEventKind::Move, 2},
                             {PointerEventKind::Move, 1},
                             {PointerEventKind::Up, 2}};
    ASSERT_EQ(input_.Events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(input_.Events()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(input_.Events()[i].pointer, expected[i].pointer) << i;
    }
    // Finger 71 at (0.2, 0.2): 0.2 * 540 = 108 and 0.8 * 1170 = 936.
    EXPECT_EQ(input_.Events()[3].position, glm::vec2(108.0f, 936.0f));
    // A new finger takes the freed number; the mouse is ignored while any finger is down.
    Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    Finger(SDL_FINGERUP, 71, 0.2f, 0.2f);
    Mouse(SDL_MOUSEBUTTONDOWN, 6, 6);
    Finger(SDL_FINGERUP, 12, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Pump();
    // Six events again, but both early mouse presses vanish: at (5, 5) fingers 71 and 12 are down,
    // at (6, 6) finger 12 still is. Only the press after the last finger lifts gets through.
    ASSERT_EQ(input_.Events().size(), 4u);
    EXPECT_EQ(input_.Events()[0].pointer, 2);
    EXPECT_EQ(input_.Events()[1].kind, PointerEventKind::Up);
    EXPECT_EQ(input_.Events()[1].pointer, 1);
    EXPECT_EQ(input_.Events()[2].pointer, 2);
    EXPECT_EQ(input_.Events()[3].kind, PointerEventKind::Down);
    EXPECT_EQ(input_.Events()[3].pointer, 0);
    EXPECT_EQ(input_.Events()[3].position, glm::vec2(10.0f, 1160.0f));
}

TEST_F(EventPumpTest, KeysMapToGameKeysWithoutRepeats) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {{SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
                          {SDLK_w, Key::W},           {SDLK_s, Key::S},
                          {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Return},
                          {SDLK_ESCAPE, Key::Escape}, {SDLK_F1, Key::F1},
                          {SDLK_LEFT, Key::Left},     {SDLK_p, Key::P}};
    for (const Case& c : cases) {
        KeyEvent(SDL_KEYDOWN, c.sdl);
        KeyEvent(SDL_KEYDOWN, c.sdl, 1);
        Pump();
        EXPECT_TRUE(input_.GetKeyDown(c.key)) << static_cast<int>(c.key);
        KeyEvent(SDL_KEYUP, c.sdl);
        Pump();
        EXPECT_FALSE(input_.GetKey(c.key)) << static_cast<int>(c.key);
    }
    // Q has no game key. The sweep over every key also shows that none of the keys above is left
    // held.
    KeyEvent(SDL_KEYDOWN, SDLK_q);
    Pump();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(input_.GetKey(static_cast<Key>(k)));
}

TEST_F(EventPumpTest, ResizeFocusAndQuit) {
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1300);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const WindowEvents first = Pump();
    ASSERT_TRUE(first.resized.has_value());
    EXPECT_EQ(*first.resized, glm::ivec2(600, 1300));
    EXPECT_EQ(input_.ScreenWidth(), 600);
    EXPECT_EQ(input_.ScreenHeight(), 1300);
    EXPECT_EQ(first.focus, std::optional<bool>(false));
    EXPECT_FALSE(first.quitRequested);
    // Later pointer positions use the new height.
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 300);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const WindowEvents second = Pump();
    // 1300 - 300 = 1000; with the starting height of 1170 it would have been 870.
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(0.0f, 1000.0f));
    EXPECT_EQ(second.focus, std::optional<bool>(true));
    EXPECT_TRUE(second.quitRequested);
    // A resize is reported only by the poll that saw it.
    EXPECT_FALSE(second.resized.has_value());
}

// A window wider than the game's shapes: the game gets the middle, and the pointer is
// measured from the view's corner, so a press on a bar lies outside every widget.
TEST_F(EventPumpTest, ALetterboxedWindowGivesTheGameItsViewOnly) {
    // This test has its own pump with an allowed range of width over height, so it polls by hand:
    // the fixture's Pump would use pump_, which has no such range.
    EventPump pump(kWindow, AspectRange{9.0f / 21.0f, 9.0f / 16.0f});
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 700);
    const WindowEvents resized = pump.Poll(input_);
    ASSERT_TRUE(resized.resized.has_value());
    // 1000 x 700 is wider than 9:16, so the view keeps the full height and is 700 * 9 / 16 =
    // 393.75, rounded to 394, wide. The bars share the other 606 pixels, 303 on each side.
    EXPECT_EQ(*resized.resized, glm::ivec2(394, 700));
    EXPECT_EQ(input_.ScreenWidth(), 394);
    EXPECT_EQ(input_.ScreenHeight(), 700);

    Mouse(SDL_MOUSEBUTTONDOWN, 303 + 10, 700 - 20);
    pump.Poll(input_);
    input_.FrameBegin();
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(10.0f, 20.0f));
    Mouse(SDL_MOUSEBUTTONUP, 100, 350);  // on the left bar
    pump.Poll(input_);
    input_.FrameBegin();
    // 100 - 303 = -203: positions on a bar are passed on as they are, not clamped to the view's
    // edge.
    EXPECT_LT(input_.PointerPosition().x, 0.0f);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    pump.Poll(input_);
    input_.FrameBegin();
    // Finger fractions span the whole window, bars included: 0.5 * 1000 - 303 = 197.
    EXPECT_EQ(input_.PointerPosition(), glm::vec2(197.0f, 350.0f));
}

TEST_F(EventPumpTest, TypedTextComesInTypingOrder) {
    auto type = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a small fixed array, so the copy is bounded by that array's
        // size and always ends in a null.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        Push(e);
    };
    type("Al");
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    type("ı");
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    const WindowEvents events = Pump();
    // The repeated Backspace counts as an edit of its own, so a held key goes on deleting.
    ASSERT_EQ(events.text.size(), 5u);
    EXPECT_EQ(events.text[0].utf8, "Al");
    EXPECT_EQ(events.text[1].kind, TextEdit::Kind::Backspace);
    EXPECT_EQ(events.text[2].kind, TextEdit::Kind::Backspace);
    EXPECT_EQ(events.text[3].utf8, "ı");
    EXPECT_EQ(events.text[4].kind, TextEdit::Kind::Submit);
    // Return is still a game key too.
    EXPECT_TRUE(input_.GetKeyDown(Key::Return));
}

TEST_F(EventPumpTest, EditingKeysCarryShiftAndSelectAllNeedsControl) {
    auto key = [](SDL_Keycode code, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    };
    key(SDLK_LEFT, KMOD_LSHIFT);
    key(SDLK_LEFT, KMOD_NONE, 1);  // held keys repeat in a text box
    key(SDLK_HOME, KMOD_NONE);
    key(SDLK_END, KMOD_RSHIFT);
    key(SDLK_DELETE, KMOD_NONE);
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_a, KMOD_NONE);  // a plain "a" arrives as typed text, not as an edit
    key(SDLK_RIGHT, KMOD_NONE);
    const WindowEvents events = Pump();
    using Kind = TextEdit::Kind;
    // Each pair is the edit and whether it extends the selection, which either Shift key turns on.
    // Eight key presses give seven edits, since the plain "a" gives none.
    const std::vector<std::pair<Kind, bool>> expected = {
        {Kind::Left, true},    {Kind::Left, false},      {Kind::Home, false}, {Kind::End, true},
        {Kind::Delete, false}, {Kind::SelectAll, false}, {Kind::Right, false}};
    ASSERT_EQ(events.text.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events.text[i].kind, expected[i].first) << i;
        EXPECT_EQ(events.text[i].extend, expected[i].second) << i;
    }
    // The arrows still reach the game as keys.
    EXPECT_TRUE(input_.GetKeyDown(Key::Left));
    EXPECT_TRUE(input_.GetKeyDown(Key::Right));
}

TEST(FrameTimerTest, TicksMeasureTheTimeBetweenFrames) {
    FrameTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    const float first = timer.Tick();
    // The first tick counts from the timer's construction, and sleep_for waits at least the time
    // asked for, so only a lower bound can be relied on.
    EXPECT_GE(first, 0.015f);
    const float second = timer.Tick();
    EXPECT_GE(second, 0.0f);
    // The small allowance covers rounding in the float ticks, which are added up and compared with
    // a double.
    EXPECT_GE(timer.Elapsed(), static_cast<double>(first + second) - 1e-6);
}

TEST(DeviceTest, ScreenSizeWithoutAWindowIsThePortraitDefault) {
    EXPECT_EQ(Device::ScreenSize(nullptr), glm::ivec2(540, 1170));
    EXPECT_FALSE(Device::CanVibrate());
}

TEST(DeviceTest, VibrationIsReportedAtMostOncePerMotor) {
    int lines = 0;
    // The sink counts every log line through a reference to a local, so the previous sink must be
    // back in place before this test returns.
    const Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view) { ++lines; });
    VibrationMotor motor;
    motor.Vibrate(40);
    motor.Vibrate(40);
    motor.Vibrate(200);
    // Three calls, one of them with a different duration, still leave a single line.
    EXPECT_EQ(lines, 1);
    motor.Vibrate(40);
    EXPECT_EQ(lines, 1);
    // Another world's motor says so for itself.
    VibrationMotor other;
    other.Vibrate(40);
    Log::SetSink(previous);
    EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace engine
