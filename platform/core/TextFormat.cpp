#include "platform/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace gc {

namespace {

template <class T>
std::string shortest(T value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";  // also folds -0
    // The fewest digits that read back as `value`; written out in full unless the number is
    // very large or very small, so that a health of a million reads as one.
    char text[64];
    char* const end = text + sizeof text;
    char* last = std::to_chars(text, end, value, std::chars_format::scientific).ptr;
    const char* power = std::find(text, last, 'e') + 1;
    if (*power == '+')
        ++power;  // from_chars reads no plus sign
    int exponent = 0;
    std::from_chars(power, last, exponent);
    if (exponent >= -4 && exponent < 15)
        last = std::to_chars(text, end, value, std::chars_format::fixed).ptr;
    return std::string(text, last);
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
