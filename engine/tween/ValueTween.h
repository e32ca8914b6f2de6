#pragma once

#include <cmath>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

// Interpolation of the value types a tween can animate. `progress` may leave [0, 1] (Back and
// Elastic easings, incremental loops); values then overshoot in proportion. Progress 0 and 1
// give the start and end values bit for bit, so a finished tween never sits an ulp away.
template <class T>
[[nodiscard]] T TweenEnds(const T& a, const T& b, float p, T between) {
    return p == 0.0f ? a : (p == 1.0f ? b : between);
}
[[nodiscard]] inline float TweenLerp(float a, float b, float p) { return TweenEnds(a, b, p, a + (b - a) * p); }
[[nodiscard]] inline double TweenLerp(double a, double b, float p) { return TweenEnds(a, b, p, a + (b - a) * p); }
// Whole numbers are rounded, so a count from 0 to 3 shows 0, 1, 2, 3 and not 0, 0, 0, 3.
[[nodiscard]] inline int TweenLerp(int a, int b, float p) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * p));
}
[[nodiscard]] inline glm::vec2 TweenLerp(const glm::vec2& a, const glm::vec2& b, float p) {
    return TweenEnds(a, b, p, a + (b - a) * p);
}
[[nodiscard]] inline glm::vec3 TweenLerp(const glm::vec3& a, const glm::vec3& b, float p) {
    return TweenEnds(a, b, p, a + (b - a) * p);
}
[[nodiscard]] inline glm::vec4 TweenLerp(const glm::vec4& a, const glm::vec4& b, float p) {
    return TweenEnds(a, b, p, a + (b - a) * p);
}
[[nodiscard]] inline Color TweenLerp(const Color& a, const Color& b, float p) {
    return TweenEnds(a, b, p, Color::Lerp(a, b, p));
}

template <class T>
concept Tweenable = requires(const T& a, float p) {
    { TweenLerp(a, a, p) } -> std::convertible_to<T>;
};

// A tween of one value reached through a getter and a setter: floats, whole numbers, vectors,
// colours. The getter is read once, when the tween begins; the setter is called every step.
template <Tweenable T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float duration, const TweenLink& link)
        : Tween(duration, link), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    [[nodiscard]] const T& StartValue() const { return start_; }
    [[nodiscard]] const T& EndValue() const { return end_; }

protected:
    void Begin() override {
        if (getter_) start_ = getter_();
        if constexpr (requires(T a) { a + a; }) {
            if (IsRelative()) end_ = static_cast<T>(start_ + end_);
        }
    }
    void Apply(float progress) override {
        if (setter_) setter_(TweenLerp(start_, end_, progress));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
};

}  // namespace engine
