#pragma once

#include <climits>

namespace gc {

// a + b, stopping at the int range's ends instead of wrapping round: the game's stored counts
// (coins and the like) are ints, and a long-kept balance must never turn negative.
constexpr int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace gc
