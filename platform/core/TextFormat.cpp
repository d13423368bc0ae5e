#include "platform/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace gc {

namespace {

// The fewest significant digits that read back as `value`, in d.ddde±x form, and its power.
template <class T>
std::pair<std::string, int> shortestScientific(T value) {
#if defined(__cpp_lib_to_chars)
    char text[64];
    char* const last =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char* power = std::find(text, last, 'e') + 1;
    if (*power == '+')
        ++power;  // from_chars reads no plus sign
    int exponent = 0;
    std::from_chars(power, last, exponent);
    return {std::string(text, last), exponent};
#else
    // The browser's standard library has no floating-point to_chars: printf's digits, read back.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char text[48];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? std::strtof(text, nullptr)
                                                  : static_cast<T>(std::strtod(text, nullptr));
        if (back == value)
            break;
    }
    return {text, std::atoi(std::strchr(text, 'e') + 1)};
#endif
}

template <class T>
std::string shortest(T value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";  // also folds -0
    // Written out in full unless the number is very large or very small, so that a health of a
    // million reads as one.
    auto [text, exponent] = shortestScientific(value);
    if (exponent < -4 || exponent >= 15)
        return text;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const bool negative = digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    // Move the point `exponent` places: pad with zeros on whichever side runs out.
    const int point = 1 + exponent;
    std::string out;
    if (point <= 0)
        out = "0." + std::string(-point, '0') + digits;
    else if (point >= static_cast<int>(digits.size())) {
        // A whole number: all of its digits, as the value holds them.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    } else
        out = digits.substr(0, point) + "." + digits.substr(point);
    return negative ? "-" + out : out;
}

}  // namespace

std::string shortestFloat(float value) {
    return shortest(value);
}

std::string shortestDouble(double value) {
    return shortest(value);
}

std::string cutShort(std::string_view text, std::size_t max) {
    if (text.size() <= max)
        return std::string(text);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kMax = 100;
    return "\"" + cutShort(text, kMax) + "\"";
}

}  // namespace gc
