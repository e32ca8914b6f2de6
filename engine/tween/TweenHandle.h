#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// A weak reference to a tween, returned by every factory. It does not keep the tween alive:
// once the tween has completed or been killed the handle reads as empty, its setters and
// Kill do nothing and every query answers false.
//
//   Tweens::Scale(title, glm::vec3(1.25f, 1.25f, 1.0f), 0.5f).SetLoops(16, LoopType::Yoyo).SetEase(Ease::InOutSine);
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(Tween::EaseCurve curve);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUpdate(bool unscaled);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetLink(const TweenLink& link);
    TweenHandle& OnComplete(Tween::Callback callback);
    TweenHandle& OnUpdate(Tween::Callback callback);
    TweenHandle& OnStepComplete(Tween::Callback callback);

    void Pause() const;
    void Play() const;
    void Kill(bool complete = false) const;
    void Complete() const;

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // The tween while the runner still holds it, else nullptr. Do not keep the pointer.
    [[nodiscard]] Tween* Get() const { return tween_.lock().get(); }

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
