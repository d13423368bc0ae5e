/*
 * Checks that a frustum made from a projection matrix sees a sphere that reaches into it, and
 * skips one that lies wholly outside.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace gc {
namespace {

TEST(Frustum, SkipsOnlySpheresWhollyOutside) {
    // From the origin looking down -z, 90 degrees across, seeing from 1 m to 100 m.
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    // At 10 m the view reaches 10 m to each side. A centre at x = -10.5 is about 0.35 m outside
    // the slanted plane, so radius 1 reaches in; at x = -20 it is about 7 m outside.
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, 1, true},
        {"behind", {0, 0, 10}, 1, false},
        {"behind the eye, a big one reaching past it", {0, 0, 0.5f}, 2, true},
        {"beyond the far plane", {0, 0, -110}, 5, false},
        {"across the far plane", {0, 0, -103}, 5, true},
        {"off to the left", {-20, 0, -10}, 1, false},
        {"across the left edge", {-10.5f, 0, -10}, 1, true},
        {"above", {0, 30, -10}, 5, false},
        {"below, a big one reaching in", {0, -20, -10}, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.sees(c.centre, c.radius), c.seen);
    }
}

}  // namespace
}  // namespace gc
