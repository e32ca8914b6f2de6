/*
 * Gives components the current world's clock, looked up afresh on each call. deltaTime and time
 * switch to the fixed-step values while inFixedStep is set; the other getters do not.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

Clock& Time::clock() { return World::Current().clock(); }
float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
// Zero, negative and NaN steps all become 1e-5, so the step stays positive.
void Time::SetFixedDeltaTime(float seconds) { clock().fixedDeltaTime = seconds > 1e-5f ? seconds : 1e-5f; }
float Time::timeScale() { return clock().timeScale; }
void Time::SetTimeScale(float scale) { clock().timeScale = scale < 0 ? 0 : scale; }
float Time::time() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup); }
unsigned long long Time::frameCount() { return clock().frameCount; }

namespace detail {
// Routine waits use the frame clock in double precision, even inside a fixed step, unlike
// Time::time().
double ScaledNow() { return World::Current().clock().time; }
double RealNow() { return World::Current().clock().unscaledTime; }
unsigned long long FrameNow() { return World::Current().clock().frameCount; }
}  // namespace detail

}  // namespace engine
