/*
 * Turns tween progress into a whole number between two ends and reports it through one of two
 * setters, depending on the constructor used. Apply interpolates, rounds and drops repeats. For a
 * text setter, Format then rebuilds text_, a buffer kept between steps.
 */
#include "engine/tween/CounterTween.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

CounterTween::CounterTween(TextSetter setter, int from, int to, float duration, const TweenLink& link,
                           std::string thousandsSeparator)
    : Tween(duration, link),
      textSetter_(std::move(setter)),
      from_(from),
      to_(to),
      separator_(std::move(thousandsSeparator)) {
    // Sign, up to 20 digits of a long long and a separator between every group of three.
    text_.reserve(21 + 7 * separator_.size());
}

CounterTween::CounterTween(NumberSetter setter, int from, int to, float duration, const TweenLink& link)
    : Tween(duration, link), numberSetter_(std::move(setter)), from_(from), to_(to) {}

void CounterTween::Format(std::string& out, long long value, std::string_view separator) {
    char digits[24];
    int n = 0;
    // Negated digit by digit, so that LLONG_MIN needs no special case.
    const bool negative = value < 0;
    do {
        // The remainder has the sign of the value, so -1234 yields -4 first, stored as '4'. Digits
        // are collected last to first and written out in reverse below.
        const long long d = value % 10;
        digits[n++] = static_cast<char>('0' + (d < 0 ? -d : d));
        value /= 10;
    } while (value != 0);
    out.clear();
    if (negative) out.push_back('-');
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        // Here i is the number of digits still to come: 1234567 gets separators at i = 6 and i =
        // 3.
        if (i > 0 && i % 3 == 0) out.append(separator);
    }
}

void CounterTween::Apply(float progress) {
    // In int, to_ - from_ could overflow for distant ends; double holds every int exactly.
    const double exact = from_ + (static_cast<double>(to_) - from_) * progress;
    // Progress outside 0..1 can carry the value past an end, and the cast to int below needs it in
    // range.
    const long long value = std::llround(std::clamp(exact, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    // The flag is needed because shown_ starts at 0: a counter whose first value is 0 must still
    // report it.
    if (shownOnce_ && value == shown_) return;
    shownOnce_ = true;
    shown_ = value;
    if (numberSetter_) {
        numberSetter_(static_cast<int>(value));
    } else if (textSetter_) {
        Format(text_, value, separator_);
        textSetter_(text_);
    }
}

}  // namespace engine
