#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {

// Counts a whole number from `from` to `to` and hands every new value to a number setter or,
// formatted in decimal, to a text setter. The setter is called only when the number changes.
class CounterTween final : public Tween {
public:
    using TextSetter = std::function<void(const std::string&)>;
    using NumberSetter = std::function<void(int)>;

    CounterTween(TextSetter setter, int from, int to, float duration, const TweenLink& link,
                 std::string thousandsSeparator = {});
    CounterTween(NumberSetter setter, int from, int to, float duration, const TweenLink& link);

    // Decimal digits with `separator` between groups of three ("1,234,567"); empty for none.
    static void Format(std::string& out, long long value, std::string_view separator);

protected:
    void Begin() override {}
    void Apply(float progress) override;

private:
    TextSetter textSetter_;
    NumberSetter numberSetter_;
    int from_;
    int to_;
    std::string separator_;
    std::string text_;
    long long shown_ = 0;
    bool shownOnce_ = false;
};

}  // namespace engine
