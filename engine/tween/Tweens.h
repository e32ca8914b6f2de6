#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/ScrambleMode.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// The factories of every kind of tween the game uses. Each one adds its tween to the runner
// of the current world and returns a weak handle for chaining settings:
//
//   Tweens::Fade(getColor, setColor, 0.0f, 1.5f, *this).OnComplete([this] { gameObject().SetActive(false); });
//
// Each takes the TweenLink of the object that owns the animated value (a component, a scene
// object, a transform, or a Lifetime token with an identity): the tween stops silently once
// that object is destroyed, and KillTweensOf(its identity) finds it. Getters are read once,
// when the tween begins (after its delay); setters are called on every step.
// Easing is kDefaultEase (OutQuad) unless SetEase says otherwise.
class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;
    using TextGetter = std::function<std::string()>;
    using TextSetter = std::function<void(const std::string&)>;

    // Any value with a getter and a setter; the type of `end` picks the kind (float, int,
    // glm::vec2/3/4, Color), so write 1.0f, not 1, for a float.
    template <Tweenable T>
    static TweenHandle To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                          float duration, const TweenLink& link) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration, link));
    }

    // Transforms: world position, local position, local scale.
    static TweenHandle Move(Transform& transform, const glm::vec3& end, float duration);
    static TweenHandle LocalMove(Transform& transform, const glm::vec3& end, float duration);
    static TweenHandle Scale(Transform& transform, const glm::vec3& end, float duration);
    static TweenHandle Scale(Transform& transform, float end, float duration);

    // Colour, and alpha alone (the other channels are read back on every step, so a fade and a
    // tint of the same colour can run together).
    static TweenHandle Tint(Getter<Color> getter, Setter<Color> setter, const Color& end, float duration,
                            const TweenLink& link);
    static TweenHandle Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration,
                            const TweenLink& link);
    // An image's fill amount, 0..1.
    static TweenHandle Fill(Getter<float> getter, Setter<float> setter, float end, float duration,
                            const TweenLink& link);
    // A camera's vertical field of view, degrees.
    static TweenHandle FieldOfView(Getter<float> getter, Setter<float> setter, float end, float duration,
                                   const TweenLink& link);
    // A user-interface rectangle's anchored position.
    static TweenHandle AnchorPos(Getter<glm::vec2> getter, Setter<glm::vec2> setter, const glm::vec2& end,
                                 float duration, const TweenLink& link);

    // Shakes the local rotation and restores it at the end (RotationShakeTween). `strength` in
    // degrees per axis, `vibrato` in swings per second, `randomness` in degrees. Random numbers
    // come from engine::Random, so a seeded run shakes the same way every time.
    static TweenHandle ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);

    // Types `end` out over the duration (TextTween). The getter, which may be empty, gives the
    // text being typed over; with richText, tags are never cut and stay balanced.
    static TweenHandle Text(TextGetter getter, TextSetter setter, std::string end, float duration,
                            const TweenLink& link, bool richText = true, ScrambleMode scramble = ScrambleMode::None,
                            std::string scrambleChars = {});

    // Counts a whole number from `from` to `to` (CounterTween).
    static TweenHandle Counter(TextSetter setter, int from, int to, float duration, const TweenLink& link,
                               std::string thousandsSeparator = {});
    static TweenHandle Counter(Setter<int> setter, int from, int to, float duration, const TweenLink& link);

    // Kills (or completes) every tween of `target` in the current world; returns how many.
    static int Kill(const void* target, bool complete = false);
    [[nodiscard]] static bool IsTweening(const void* target);

private:
    static TweenHandle Add(std::shared_ptr<Tween> tween);
};

}  // namespace engine
