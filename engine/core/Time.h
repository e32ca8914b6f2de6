#pragma once

namespace engine {

// The clocks of one world. Scaled time stops at time scale 0; real (unscaled) time always
// runs. In headless runs "real" time is the fixed frame time, so runs are reproducible.
struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A long frame (a stall, a breakpoint) is cut to this much scaled time, which also bounds
    // the number of catch-up physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// Static access to the running world's clock, the way components read time.
class Time {
public:
    // Inside a fixed step this is the fixed step, as physics code expects.
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static float time();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static unsigned long long frameCount();
    [[nodiscard]] static Clock& clock();
};

}  // namespace engine
