/*
 * Adds the frame's delta time while running and clears only the running flag when the length is
 * reached, so the started flag left set tells a finished timer from a stopped one.
 */
#include "game/vehicle/Timer.h"

#include "engine/core/Time.h"

namespace game {

void Timer::SetDuration(float seconds) {
    if (running) return;
    totalSeconds = seconds;
    totalSecondsPublic = seconds;
}

void Timer::Run() {
    if (totalSeconds <= 0.0f) return;
    running = true;
    started = true;
    elapsedSeconds = 0.0f;
}

void Timer::Stop() {
    running = false;
    started = false;
}

void Timer::AddTime(float seconds) { totalSeconds += seconds; }

void Timer::Update() {
    if (!running) return;
    elapsedSeconds += engine::Time::deltaTime();
    if (elapsedSeconds >= totalSeconds) running = false;
}

}  // namespace game
