/*
 * Checks that finger and key input is collected as events for one frame while held fingers last
 * across frames. Each test feeds a fresh InputState by hand and reads back its event list, its
 * held fingers and the pointer position. Moves with no finger down shift the pointer only, and
 * beginFrame marks where one frame's events end.
 */
#include <gtest/gtest.h>

#include "platform/window/InputState.h"

namespace gc::test {
namespace {

using Phase = FingerEvent::Phase;

// Reduces the frame's events to their phases in order, so a whole sequence can be compared at
// once.
std::vector<Phase> phases(const InputState& input) {
    std::vector<Phase> out;
    for (const FingerEvent& e : input.fingerEvents())
        out.push_back(e.phase);
    return out;
}

TEST(InputState, AFingerGoesDownMovesAndComesUpOnce) {
    InputState input;
    input.fingerMove(0, {1, 1});  // hovering: not a touch
    EXPECT_TRUE(input.fingerEvents().empty());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));

    input.fingerDown(0, {10, 20});
    input.fingerDown(0, {10, 20});  // a second down without an up holds it once
    input.fingerMove(0, {15, 25});
    EXPECT_EQ(phases(input), (std::vector<Phase>{Phase::Down, Phase::Down, Phase::Move}));
    EXPECT_EQ(input.heldFingers(), std::vector<int>{0});
    EXPECT_EQ(input.fingerEvents().back().position, glm::vec2(15, 25));

    input.fingerUp(0, {16, 26});
    input.fingerUp(0, {16, 26});  // nothing held any more
    EXPECT_EQ(phases(input).back(), Phase::Up);
    // Down, Down, Move and a single Up: the second up adds no event.
    EXPECT_EQ(input.fingerEvents().size(), 4u);
    EXPECT_FALSE(input.fingerHeld(0));
}

TEST(InputState, ANewFrameDropsEventsAndPressesButKeepsHeldFingersAndQuit) {
    InputState input;
    input.fingerDown(0, {3, 4});
    input.keyPressed("F12");
    input.requestQuit();
    EXPECT_TRUE(input.wasPressed("F12"));
    EXPECT_FALSE(input.wasPressed("Escape"));

    input.beginFrame();
    EXPECT_TRUE(input.fingerEvents().empty());
    EXPECT_TRUE(input.keysPressed().empty());
    EXPECT_FALSE(input.wasPressed("F12"));
    EXPECT_TRUE(input.fingerHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(3, 4));
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace gc::test
