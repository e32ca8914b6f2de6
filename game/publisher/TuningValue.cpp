/*
 * Turns tuning text into an int, float or bool, giving nullopt for text that doesn't fit the form
 * or range. Each parser trims blanks first, then demands that the whole remainder be consumed, so
 * trailing characters fail the parse instead of being dropped.
 */
#include "game/publisher/TuningValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace game {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Narrows the view without copying, so the result still points into the caller's text; all-blank
// input comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits[.digits], optional exponent; at least one mantissa digit. from_chars alone would
// also take "inf", "nan" and hex forms.
bool IsDecimalShape(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        // An exponent mark needs digits after it: "2e3" passes, "2e" and "2e+" don't.
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int> TuningValue::ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars takes '-' but not '+'.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12a" stops before the end and "3000000000" is out of range for int; both are rejected.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> TuningValue::ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!IsDecimalShape(s)) return std::nullopt;
    // The shape check guarantees at least one digit, so front() has a character to read.
    if (s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> TuningValue::ParseBool(std::string_view text) {
    const std::string_view s = Trim(text);
    if (EqualsIgnoringCase(s, "true")) return true;
    if (EqualsIgnoringCase(s, "false")) return false;
    return std::nullopt;
}

}  // namespace game
