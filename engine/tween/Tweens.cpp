/*
 * Turns each factory call into one tween object and hands it to the current world's runner. Calls
 * that animate a plain value go through To, which builds a ValueTween around a getter and a
 * setter; shakes, text and counters have tween classes of their own. Both routes end in Add, after
 * which the runner holds the tween and the caller has only a weak handle. Kill and IsTweening ask
 * the same runner for tweens by target address.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/CounterTween.h"
#include "engine/tween/RotationShakeTween.h"
#include "engine/tween/TextTween.h"

namespace engine {

// The runner queues the tween and first steps it in its next AfterUpdate, so settings chained onto
// the returned handle, such as SetDelay or SetRelative, are in place before the start value is
// read.
TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) { return TweenRunner::Current().Add(std::move(tween)); }

// The transform factories capture a raw pointer: the link to the transform's scene object
// guarantees it is alive whenever the tween calls back.
TweenHandle Tweens::Move(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    // The link's identity is the transform's address, so Kill(&transform) finds this tween, while
    // the address of another component on the same object does not.
    return To<glm::vec3>([t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, end, duration,
                         TweenLink(transform));
}

TweenHandle Tweens::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return To<glm::vec3>([t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, end,
                         duration, TweenLink(transform));
}

TweenHandle Tweens::Scale(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return To<glm::vec3>([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, end, duration,
                         TweenLink(transform));
}

TweenHandle Tweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

TweenHandle Tweens::Tint(Getter<Color> getter, Setter<Color> setter, const Color& end, float duration,
                         const TweenLink& link) {
    return To<Color>(std::move(getter), std::move(setter), end, duration, link);
}

TweenHandle Tweens::Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration,
                         const TweenLink& link) {
    // Copies getter before the next lambda moves it away; in the other order this one would copy a
    // moved-from function. Both arguments must be set, because the wrapping lambdas are never
    // empty and so pass ValueTween's own null checks.
    auto readAlpha = [getter] { return getter().a; };
    auto writeAlpha = [getter = std::move(getter), setter = std::move(setter)](float alpha) {
        Color c = getter();
        c.a = alpha;
        setter(c);
    };
    return To<float>(std::move(readAlpha), std::move(writeAlpha), endAlpha, duration, link);
}

TweenHandle Tweens::Fill(Getter<float> getter, Setter<float> setter, float end, float duration, const TweenLink& link) {
    // Nothing here clamps: with an easing that reaches progress 1.1, a fill from 0 to 1 passes 1.1
    // to the setter.
    return To<float>(std::move(getter), std::move(setter), end, duration, link);
}

TweenHandle Tweens::FieldOfView(Getter<float> getter, Setter<float> setter, float end, float duration,
                                const TweenLink& link) {
    return To<float>(std::move(getter), std::move(setter), end, duration, link);
}

TweenHandle Tweens::AnchorPos(Getter<glm::vec2> getter, Setter<glm::vec2> setter, const glm::vec2& end, float duration,
                              const TweenLink& link) {
    return To<glm::vec2>(std::move(getter), std::move(setter), end, duration, link);
}

TweenHandle Tweens::ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Add(std::make_shared<RotationShakeTween>(transform, duration, strength, vibrato, randomness, fadeOut));
}

TweenHandle Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return ShakeRotation(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle Tweens::Text(TextGetter getter, TextSetter setter, std::string end, float duration, const TweenLink& link,
                         bool richText, ScrambleMode scramble, std::string scrambleChars) {
    return Add(std::make_shared<TextTween>(std::move(getter), std::move(setter), std::move(end), duration, link,
                                           richText, scramble, std::move(scrambleChars)));
}

TweenHandle Tweens::Counter(TextSetter setter, int from, int to, float duration, const TweenLink& link,
                            std::string thousandsSeparator) {
    return Add(
        std::make_shared<CounterTween>(std::move(setter), from, to, duration, link, std::move(thousandsSeparator)));
}

TweenHandle Tweens::Counter(Setter<int> setter, int from, int to, float duration, const TweenLink& link) {
    return Add(std::make_shared<CounterTween>(std::move(setter), from, to, duration, link));
}

int Tweens::Kill(const void* target, bool complete) { return TweenRunner::Current().KillTweensOf(target, complete); }

// Paused tweens and those still in their delay count too. Unlike Kill, which returns 0 for a null
// target, this matches null against tweens that have no target.
bool Tweens::IsTweening(const void* target) { return TweenRunner::Current().CountOf(target) > 0; }

}  // namespace engine
