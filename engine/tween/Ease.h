#pragma once

#include <string_view>

namespace engine {

// Penner's easing curves: each maps the time fraction of a tween (0..1) to its value fraction.
// Every curve starts at exactly 0 and ends at exactly 1; Back and Elastic leave [0, 1] on the way.
enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The one default: a tween that names no easing uses OutQuad (fast start, gentle arrival),
// which is what the game's "default easing" means everywhere it says so.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1].
[[nodiscard]] float EvaluateEase(Ease ease, float t);
[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace engine
