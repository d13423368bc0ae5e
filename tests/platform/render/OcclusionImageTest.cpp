#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/OcclusionImage.h"

namespace gc {
namespace {

glm::mat4 boxWorld(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

struct Case {
    const char* name;
    glm::mat4 occluder;
    glm::vec3 low, high;
    bool seen;
};

void expectCases(const glm::mat4& viewProjection, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        OcclusionImage image(viewProjection);
        image.addOccluder(c->occluder);
        EXPECT_EQ(image.sees(c->low, c->high), c->seen);
    }
}

// From 2 m up at the origin looking along +z, as the game's cameras see.
glm::mat4 lookingAhead(const glm::mat4& projection) {
    return projection * glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
}

TEST(OcclusionImage, HidesOnlyWhatIsWhollyBehindSolidBoxes) {
    // 20 m wide and 10 m tall, 20 m ahead; its shadow 40 m ahead is twice that.
    const glm::mat4 wall = boxWorld({0, 5, 20}, {20, 10, 1});
    // A wall down the right side of the view from behind the eye to far ahead, 3 m off.
    const glm::mat4 beside = boxWorld({3.5f, 10, 25}, {1, 40, 150});
    const Case cases[] = {
        {"behind the wall", wall, {-3, 0, 40}, {3, 6, 46}, false},
        {"just behind the wall's back", wall, {-2, 1, 20.6f}, {2, 4, 22}, false},
        {"beside the wall", wall, {25, 0, 40}, {30, 6, 46}, true},
        {"above the wall", wall, {-3, 20, 40}, {3, 26, 46}, true},
        {"across the wall's edge", wall, {15, 0, 40}, {25, 6, 46}, true},
        {"in front of the wall", wall, {-2, 0, 10}, {2, 4, 12}, true},
        {"reaching through the wall", wall, {-2, 0, 15}, {2, 4, 45}, true},
        {"behind the eye", wall, {-2, 0, -20}, {2, 4, -10}, true},
        {"round the eye", wall, {-1, 0, -1}, {1, 4, 1}, true},
        {"behind a wall cut by the near plane", beside, {10, 0, 20}, {14, 4, 24}, false},
        {"between the eye and that wall", beside, {2.2f, 0, 20}, {2.8f, 4, 24}, true},
        {"behind the eye, the eye inside the occluder",
         boxWorld({0, 2, 0}, {10, 10, 10}),
         {-2, 0, 20},
         {2, 4, 24},
         true},
        // The near plane cuts inside the wall, so its front is not drawn: all behind shows.
        {"behind a wall the eye almost touches",
         boxWorld({0, 2, 0.6f}, {20, 10, 1}),
         {-2, 0, 20},
         {2, 4, 24},
         true},
        {"behind a thin sheet", boxWorld({0, 5, 20}, {20, 10, 0}), {-3, 0, 40}, {3, 6, 46}, true},
    };
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 1000.0f);
    {
        SCOPED_TRACE("as seen");
        expectCases(lookingAhead(projection), std::begin(cases), std::end(cases));
    }
    {
        SCOPED_TRACE("mirrored");
        const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {-1, 1, 1});
        expectCases(lookingAhead(mirror * projection), std::begin(cases), std::end(cases));
    }
}

// A parallel view cuts what is in front of its near plane however far off to the side.
TEST(OcclusionImage, AParallelViewTrustsOnlyBoxesWhollyPastItsNearPlane) {
    const Case cases[] = {
        {"behind a wall", boxWorld({0, 2, 20}, {20, 20, 1}), {-2, 0, 40}, {2, 4, 44}, false},
        {"behind a wall reaching behind the eye",
         boxWorld({0, 2, 0}, {20, 20, 80}),
         {-2, 0, 50},
         {2, 4, 54},
         true},
    };
    const glm::mat4 projection = glm::ortho(-16.0f, 16.0f, -9.0f, 9.0f, 0.3f, 1000.0f);
    expectCases(lookingAhead(projection), std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace gc
