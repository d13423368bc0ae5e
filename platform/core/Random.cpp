/*
 * Draws uniform numbers from one shared generator; an empty or single-value range leaves it
 * untouched.
 */
#include "platform/core/Random.h"

namespace gc {

int Random::range(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

double Random::fraction() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace gc
