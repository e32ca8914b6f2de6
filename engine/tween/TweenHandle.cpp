/*
 * Forwards calls to the tween behind a weak pointer and does nothing, or answers false, when it is
 * gone. Each method locks the pointer for the length of its call, and that shared ownership keeps
 * the tween from being destroyed while one of its own methods runs. Setters return the handle
 * itself, so a chain also works on an empty handle.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (const auto t = tween_.lock()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Tween::EaseCurve curve) {
    // The curve is moved only if the tween exists; otherwise it is dropped with the parameter.
    if (const auto t = tween_.lock()) t->SetEase(std::move(curve));
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (const auto t = tween_.lock()) t->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Takes effect only before the tween has begun, as does SetRelative.
    if (const auto t = tween_.lock()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (const auto t = tween_.lock()) t->SetUpdate(unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (const auto t = tween_.lock()) t->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (const auto t = tween_.lock()) t->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const TweenLink& link) {
    if (const auto t = tween_.lock()) t->SetLink(link);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Tween::Callback callback) {
    if (const auto t = tween_.lock()) t->OnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Tween::Callback callback) {
    if (const auto t = tween_.lock()) t->OnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(Tween::Callback callback) {
    if (const auto t = tween_.lock()) t->OnStepComplete(std::move(callback));
    return *this;
}

void TweenHandle::Pause() const {
    if (const auto t = tween_.lock()) t->Pause();
}

void TweenHandle::Play() const {
    if (const auto t = tween_.lock()) t->Play();
}

void TweenHandle::Kill(bool complete) const {
    // With `complete` true, callbacks can run inside this call; `t` holds the tween until they
    // return.
    if (const auto t = tween_.lock()) t->Kill(complete);
}

void TweenHandle::Complete() const {
    if (const auto t = tween_.lock()) t->Complete();
}

bool TweenHandle::IsActive() const {
    // One lock serves both the null test and the query, so the tween cannot vanish between them.
    const auto t = tween_.lock();
    return t && t->IsActive();
}

bool TweenHandle::IsComplete() const {
    const auto t = tween_.lock();
    return t && t->IsComplete();
}

bool TweenHandle::IsPlaying() const {
    const auto t = tween_.lock();
    // False for a paused tween too, while IsActive stays true for it.
    return t && t->IsPlaying();
}

}  // namespace engine
