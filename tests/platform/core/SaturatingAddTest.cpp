/*
 * Adds pairs of ints and compares the sums with a table that covers ordinary values and both ends
 * of the int range.
 */
#include "platform/core/SaturatingAdd.h"

#include <gtest/gtest.h>

#include <climits>

namespace gc {
namespace {

TEST(SaturatingAddTest, AddsExactlyInsideTheRangeAndStopsAtItsEnds) {
    struct Case {
        int a, b, sum;
    };
    // INT_MAX - 300 plus 300 reaches the limit exactly; INT_MAX - 100 plus 300 would pass it by
    // 200 and stops there.
    const Case cases[] = {
        {0, 0, 0},
        {1000, 300, 1300},
        {-50, 20, -30},
        {INT_MAX - 300, 300, INT_MAX},
        {INT_MAX - 301, 300, INT_MAX - 1},
        {INT_MAX - 100, 300, INT_MAX},
        {INT_MAX, 50, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, -1},
        {INT_MIN + 10, -50, INT_MIN},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum);
    }
}

}  // namespace
}  // namespace gc
