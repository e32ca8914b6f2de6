#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before the runner resumes it.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Until, OtherRoutine };

struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A timed sequence written as a C++20 coroutine:
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
//
// The first segment runs at once inside StartRoutine; later segments run in the routine
// phase of a frame, never twice in the frame they suspended in.
class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::NextFrame;
        double waitUntil = 0.0;
        std::function<bool()> predicate;
        RoutineHandle awaited;
        unsigned long long suspendedFrame = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the runner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
// Reads the clocks of the running world; defined with the runner.
double ScaledNow();
double RealNow();
unsigned long long FrameNow();

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    RoutineHandle awaited;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.waitKind = kind;
        p.suspendedFrame = FrameNow();
        p.predicate = std::move(predicate);
        p.awaited = awaited;
        if (kind == WaitKind::ScaledSeconds) p.waitUntil = ScaledNow() + seconds;
        if (kind == WaitKind::RealSeconds) p.waitUntil = RealNow() + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds{t}: resumes once scaled time has advanced by t (frozen at time scale 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}, {}}; }
// co_await WaitForSecondsRealtime(t): resumes after t seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}, {}}; }
// co_await NextFrame(): resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}, {}}; }
// co_await WaitUntil(pred): resumes in the first frame in which pred() is true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0.0, std::move(pred), {}}; }
// co_await WaitFor(handle): resumes once the other routine has finished or been stopped.
inline detail::WaitAwaiter WaitFor(RoutineHandle other) { return {WaitKind::OtherRoutine, 0.0, {}, other}; }

}  // namespace engine
