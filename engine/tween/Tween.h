#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenLink.h"

namespace engine {

// One animation of one value. A tween waits out its delay, reads its start value from the
// target, then writes eased values for `duration` seconds per loop; it completes after its last
// loop (never, with loops = -1). The runner calls Step once per frame with scaled or real time.
//
// Within one step every loop that ends writes its end value and calls OnStepComplete; then the
// current value is written and OnUpdate runs once. The last loop ends with setter, OnUpdate,
// OnStepComplete and OnComplete, in that order. Callbacks may create, kill or complete any
// tween, this one included.
//
// A tween whose linked object (TweenLink, SetLink) has been destroyed ends silently on its next
// step or kill: no setter call, no callback.
class Tween {
public:
    using Callback = std::function<void()>;
    using EaseCurve = std::function<float(float)>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. They can be changed while the tween runs; loops and ease apply from the next step.
    Tween& SetEase(Ease ease);
    // A curve of our own (an AnimationCurve, say) over the time fraction 0..1.
    Tween& SetEase(EaseCurve curve);
    // `loops` = -1 repeats for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Waited once, before the first loop, in the same time (scaled or real) as the tween.
    Tween& SetDelay(float seconds);
    // True: advance in real time, unaffected by the time scale (a paused game, a slow motion).
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value read when the tween begins.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const void* target);
    // A second object the tween depends on, usually the owner of its callbacks when that is not
    // the animated object: its destruction stops the tween as well.
    Tween& SetLink(const TweenLink& link);
    Tween& OnComplete(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // complete = true is Complete(); otherwise the value stays where it is and nothing is called.
    void Kill(bool complete = false);
    // Jumps to the value the last loop ends on (for endless loops: the end value), calls
    // OnUpdate and OnComplete, and ends the tween.
    void Complete();

    // Advances by `delta` seconds; false once the tween has completed or been killed.
    bool Step(float delta);

    [[nodiscard]] bool IsActive() const { return state_ == State::Running; }
    [[nodiscard]] bool IsComplete() const { return state_ == State::Completed; }
    [[nodiscard]] bool IsPlaying() const { return IsActive() && !paused_; }
    [[nodiscard]] bool IsUnscaled() const { return unscaled_; }
    [[nodiscard]] const void* Target() const { return target_; }
    [[nodiscard]] float Duration() const { return duration_; }
    [[nodiscard]] int Loops() const { return loops_; }
    [[nodiscard]] LoopType Looping() const { return loopType_; }
    [[nodiscard]] int CompletedLoops() const { return completedLoops_; }

protected:
    Tween(float duration, const TweenLink& link);

    // Once, when the delay is over (or at a completion before that): read start values here.
    virtual void Begin() = 0;
    // Writes the value at `progress`: 0 is the start value and 1 the end value. Easing, yoyo
    // and incremental loops are already folded in, so progress may leave [0, 1].
    virtual void Apply(float progress) = 0;

    [[nodiscard]] bool IsRelative() const { return relative_; }

private:
    enum class State : unsigned char { Running, Completed, Killed };

    [[nodiscard]] bool LinksAlive() const;
    [[nodiscard]] float Eased(float t) const;
    void ApplyLoop(int loopIndex, float t);
    void BeginOnce();
    // The last loop ran out in Step.
    void Finish();

    float duration_;
    float delayLeft_ = 0.0f;
    float position_ = 0.0f;
    int loops_ = 1;
    int completedLoops_ = 0;
    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    State state_ = State::Running;
    bool paused_ = false;
    bool unscaled_ = false;
    bool relative_ = false;
    bool begun_ = false;
    const void* target_;
    std::shared_ptr<Lifetime> life_;
    std::shared_ptr<Lifetime> extraLife_;
    EaseCurve curve_;
    Callback onComplete_;
    Callback onUpdate_;
    Callback onStepComplete_;
};

}  // namespace engine
