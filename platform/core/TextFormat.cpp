#include "platform/core/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gc {

namespace {

template <class T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class T>
std::string shortest(T value, int maxDigits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";  // also folds -0
    // The fewest significant digits that round-trip, in d.ddde±x form.
    char sci[48];
    int digits = 1;
    for (; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (readBack<T>(sci) == value)
            break;
    }
    digits = std::min(digits, maxDigits);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    if (exponent < -4 || exponent >= 15) {
        std::snprintf(sci, sizeof sci, "%.*g", digits, static_cast<double>(value));
        return sci;
    }
    // Same digits written out without an exponent.
    const int decimals = std::max(0, digits - 1 - exponent);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    return fixed;
}

}  // namespace

std::string shortestFloat(float value) {
    return shortest(value, 9);
}

std::string shortestDouble(double value) {
    return shortest(value, 17);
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
