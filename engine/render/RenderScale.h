#pragma once

#include <vector>

namespace engine {

// The fraction of the window's width and height the 3D scene is drawn at; the user interface
// is always drawn at the window's own resolution. A software rasteriser (and a phone's GPU)
// pays for every pixel it shades, so on a large screen the scene is drawn smaller and scaled
// up rather than let the frame rate fall.
//
// Automatic unless fixed: the scale starts at the smallest step the window allows and climbs
// a step at a time while the step above is predicted to hold the target rate (the frame time
// measured, scaled by the pixels shaded); after that it falls at once to the largest step
// predicted to hold the rate, and rises one step at a time only with room to spare.
// A step left for being too slow is not tried again for a while, so the scale never
// flickers between two steps.
class RenderScale {
public:
    // The steps the automatic choice picks from, largest first.
    static constexpr float kSteps[] = {1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    // The scene is never drawn narrower than this many pixels by the automatic choice:
    // below it the cars' outlines and the road marks break up.
    static constexpr int kNarrowestScene = 540;

    // `fixed` in (0, 1] pins the scale; 0 chooses it automatically.
    explicit RenderScale(float fixed = 0.0f, float targetFps = 60.0f);

    [[nodiscard]] float Current() const { return fixed_ > 0.0f ? fixed_ : kSteps[step_]; }
    [[nodiscard]] bool Automatic() const { return fixed_ <= 0.0f; }

    // Fixes the scale (0 = automatic again).
    void Fix(float fixed);
    // The window's width in pixels: bounds how small the automatic scale goes.
    void SetWindowWidth(int pixels);
    // Feeds the time from the last scene frame to this one.
    void SceneFrameTook(double seconds);
    // A new scene's first frames stall on loading; they say nothing of its cost.
    void Restart();

private:
    [[nodiscard]] int SmallestStep() const;
    void MoveTo(int step);

    float fixed_;
    double budget_;
    int step_ = 0;
    int windowWidth_ = 0;
    int settle_ = 0;
    // Rising from the starting step, until a step above would not hold the rate.
    bool climbing_ = false;
    long frame_ = 0;
    std::vector<double> samples_;
    // Per step: the frame before which it is not tried again after proving too slow.
    std::vector<long> barredUntil_;
};

}  // namespace engine
