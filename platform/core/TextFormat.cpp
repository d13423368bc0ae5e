#include "platform/core/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gc {

std::string shortestFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";  // also folds -0
    // The fewest significant digits that round-trip, in d.ddde±x form.
    char sci[32];
    int digits = 1;
    for (; digits <= 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value)
            break;
    }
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

}  // namespace gc
