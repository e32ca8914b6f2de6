/*
 * Turns elapsed time into calls of the derived class's Begin and Apply. Step uses up the delay,
 * begins the tween once, ends the loops that fit into the step and writes the current value, while
 * Complete jumps straight to the end. state_ leaves Running once and never returns to it.
 * Callbacks can change it in the middle of a step, so Step reads it again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

Tween::Tween(float duration, const TweenLink& link)
    : duration_(std::max(duration, 0.0f)), target_(link.target), life_(link.life) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve over ease_, so an old curve would hide the new setting.
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored after the tween has begun, because the delay is spent by then.
    if (!begun_) delayLeft_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!begun_) relative_ = relative;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetLink(const TweenLink& link) {
    // Kept apart from life_, so the first link stays in force, and target_ does not change.
    extraLife_ = link.life;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

// A missing token counts as alive.
bool Tween::LinksAlive() const { return (!life_ || life_->alive) && (!extraLife_ || extraLife_->alive); }

float Tween::Eased(float t) const { return curve_ ? curve_(t) : EvaluateEase(ease_, t); }

void Tween::ApplyLoop(int loopIndex, float t) {
    // Loop indices start at 0, so index 1 is the first way back. Time is mirrored before easing,
    // which makes the way back retrace the same curve: t = 0.25 is eased as 0.75.
    const bool backwards = loopType_ == LoopType::Yoyo && loopIndex % 2 == 1;
    float progress = Eased(backwards ? 1.0f - t : t);
    // In the third loop, index 2, an eased 0.5 becomes 2.5.
    if (loopType_ == LoopType::Incremental) progress += static_cast<float>(loopIndex);
    Apply(progress);
}

void Tween::BeginOnce() {
    if (begun_) return;
    // Also clears a delay still running, for a Complete called before the first loop.
    begun_ = true;
    delayLeft_ = 0.0f;
    Begin();
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
    } else if (state_ == State::Running) {
        state_ = State::Killed;
    }
}

void Tween::Complete() {
    if (state_ != State::Running) return;
    if (!LinksAlive()) {
        state_ = State::Killed;
        return;
    }
    // Marked first, so that a callback which kills or completes this tween again does nothing.
    state_ = State::Completed;
    BeginOnce();
    if (loops_ >= 0) {
        completedLoops_ = loops_;
        // With 2 yoyo loops the last index is 1, a backward loop, so the tween ends on its start
        // value.
        ApplyLoop(loops_ - 1, 1.0f);
    } else {
        // An endless tween has no last loop: it ends on the end value of the loop it is in.
        ApplyLoop(loopType_ == LoopType::Yoyo ? 0 : completedLoops_, 1.0f);
    }
    if (onUpdate_) onUpdate_();
    if (onComplete_) onComplete_();
}

void Tween::Finish() {
    // Set before any callback, so a Kill or Complete from inside one finds the tween already
    // ended.
    state_ = State::Completed;
    completedLoops_ = loops_;
    position_ = duration_;
    ApplyLoop(loops_ - 1, 1.0f);
    if (onUpdate_) onUpdate_();
    if (onStepComplete_) onStepComplete_();
    if (onComplete_) onComplete_();
}

bool Tween::Step(float delta) {
    if (state_ != State::Running) return false;
    if (!LinksAlive()) {
        state_ = State::Killed;
        return false;
    }
    if (paused_) return true;
    delta = std::max(delta, 0.0f);
    if (!begun_) {
        if (delta < delayLeft_) {
            delayLeft_ -= delta;
            return true;
        }
        // What is left of this step after the delay already counts as tween time.
        delta -= delayLeft_;
        BeginOnce();
    }

    position_ += delta;
    // A long step can end several loops: with a duration of 0.5 and position_ at 1.2, two loops
    // end and the third goes on from 0.2, if that many are left.
    while (position_ >= duration_) {
        if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
            Finish();
            return false;
        }
        ApplyLoop(completedLoops_, 1.0f);
        ++completedLoops_;
        position_ = duration_ > 0.0f ? position_ - duration_ : 0.0f;
        if (onStepComplete_) {
            onStepComplete_();
            // The callback may have ended this tween, and no value may be written after that.
            if (state_ != State::Running) return false;
        }
        // An endless tween of no length would never leave this loop: one loop per step.
        if (duration_ <= 0.0f && loops_ < 0) {
            if (onUpdate_) onUpdate_();
            return state_ == State::Running;
        }
    }
    // Once the loop condition fails, position_ is below duration_, so a zero duration does not
    // reach this division.
    ApplyLoop(completedLoops_, position_ / duration_);
    if (onUpdate_) onUpdate_();
    return state_ == State::Running;
}

}  // namespace engine
