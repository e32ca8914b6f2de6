#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One point of a keyframe curve. Keys carry no tangents: every key is flat on both sides.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

// A value over time given by keys with flat (zero) tangents. Between two neighbouring keys the
// curve follows the cubic Hermite segment with zero slopes, A + (B - A)(3s^2 - 2s^3); before the
// first key it holds the first value, after the last key the last value. An empty curve is 0.
//
// Building a curve allocates; evaluating it never does, so curves are built at set-up and read
// inside physics steps.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts the key in time order; a key at an existing time replaces that key's value.
    void AddKey(float time, float value);
    void Clear() { keys_.clear(); }

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }
    [[nodiscard]] int Length() const { return static_cast<int>(keys_.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
