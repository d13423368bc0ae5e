/*
 * Plays touches, keys, focus loss and quit requests into an InputState and checks what it reports
 * within a frame and after the next one begins. Two kinds of state run through the tests: events
 * of the current frame, which beginFrame() drops, and what is held, which lasts until it is let
 * go. reset() clears both. Events sent between two beginFrame() calls therefore belong to the same
 * frame, and the order of calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace gc::test {
namespace {

// Gives the phases in the order the events came. One finger can appear several times, since
// touches() lists events and not fingers.
std::vector<TouchPhase> phases(const InputState& input) {
    std::vector<TouchPhase> out;
    for (const Touch& t : input.touches())
        out.push_back(t.phase);
    return out;
}

TEST(InputState, AFingerGoesDownMovesAndComesUpOnce) {
    InputState input;
    input.touchMove(0, {1, 1});  // hovering: not a touch
    EXPECT_TRUE(input.touches().empty());
    // Hovering still moves the pointer, though it leaves no touch.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));

    input.touchDown(0, {10, 20});
    input.touchDown(0, {10, 20});  // a second down without an up holds it once
    input.touchMove(0, {15, 25});
    EXPECT_EQ(phases(input),
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began, TouchPhase::Moved}));
    // Two downs gave two Began events but a single held entry, so one up is enough to release the
    // finger.
    EXPECT_EQ(input.heldTouches(), std::vector<int>{0});
    EXPECT_EQ(input.touches().back().position, glm::vec2(15, 25));

    input.touchUp(0, {16, 26});
    input.touchUp(0, {16, 26});  // nothing held any more
    EXPECT_EQ(phases(input).back(), TouchPhase::Ended);
    // Began, Began, Moved and Ended make four; the second up adds nothing.
    EXPECT_EQ(input.touches().size(), 4u);
    EXPECT_FALSE(input.touchHeld(0));
}

TEST(InputState, FingersAreTrackedApartAndOnlyFingerZeroDrags) {
    InputState input;
    input.touchDown(0, {100, 100});
    input.touchDown(3, {500, 300});
    input.touchMove(3, {560, 280});
    input.touchMove(0, {110, 95});
    input.touchMove(0, {130, 90});
    EXPECT_EQ(input.heldTouches(), (std::vector<int>{0, 3}));
    // Both moves of finger 0 add up: 130 - 100 = 30 and 90 - 100 = -10. The 60 and -20 of finger 3
    // stay out.
    EXPECT_EQ(input.pointerDrag(), glm::vec2(30, -10));

    input.beginFrame();
    EXPECT_EQ(input.pointerDrag(), glm::vec2(0, 0));
    input.touchUp(0, {140, 90});  // the last stretch before lifting counts too
    // Measured from the last place of the frame before, (130, 90), so only 10 is left across.
    EXPECT_EQ(input.pointerDrag(), glm::vec2(10, 0));
    input.touchUp(3, {560, 280});
    // Only this frame's two lifts are listed, in the order they came, which puts finger 3 at index
    // 1.
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[1].id, 3);
    EXPECT_TRUE(input.heldTouches().empty());
}

TEST(InputState, AKeyGoesDownOnceIsHeldAndGoesUpOnce) {
    InputState input;
    input.keyDown(Key::W);
    input.keyDown(Key::W);  // a repeat is no second press
    EXPECT_TRUE(input.keyWentDown(Key::W));
    EXPECT_TRUE(input.keyHeld(Key::W));
    EXPECT_FALSE(input.keyHeld(Key::S));

    input.beginFrame();
    EXPECT_FALSE(input.keyWentDown(Key::W));
    EXPECT_TRUE(input.keyHeld(Key::W));
    input.keyUp(Key::W);
    // The release edge depends on the key having been held, so a stray up cannot fake one.
    input.keyUp(Key::S);  // never down: nothing
    EXPECT_TRUE(input.keyWentUp(Key::W));
    EXPECT_FALSE(input.keyWentUp(Key::S));
    EXPECT_FALSE(input.keyHeld(Key::W));

    input.beginFrame();
    EXPECT_FALSE(input.keyWentUp(Key::W));
    // Down and up between two frames: the press is still seen.
    input.keyDown(Key::Space);
    input.keyUp(Key::Space);
    EXPECT_TRUE(input.keyWentDown(Key::Space));
    // Both edges are kept although the hold is already over; reading keyHeld() alone would miss
    // such a tap.
    EXPECT_TRUE(input.keyWentUp(Key::Space));
    EXPECT_FALSE(input.keyHeld(Key::Space));
}

// One press, one taker: the first to ask gets it, for that frame only; a key merely held, or
// the focus not lost, gives nothing to take.
TEST(InputState, APressOrAFocusLossIsTakenOncePerFrame) {
    InputState input;
    EXPECT_FALSE(input.takePress(Key::Escape));
    EXPECT_FALSE(input.takeFocusLost());
    input.keyDown(Key::Escape);
    EXPECT_TRUE(input.takePress(Key::Escape));
    // Taking uses the press up for later takers, while keyWentDown() goes on reporting it.
    EXPECT_FALSE(input.takePress(Key::Escape));
    EXPECT_TRUE(input.keyWentDown(Key::Escape)) << "taking it hides nothing from readers";
    input.beginFrame();
    input.keyDown(Key::Escape);  // still held from before: no new press
    EXPECT_FALSE(input.takePress(Key::Escape));
    // Without this release the next down would count as a repeat and give no press to take.
    input.keyUp(Key::Escape);
    input.beginFrame();
    input.keyDown(Key::Escape);
    EXPECT_TRUE(input.takePress(Key::Escape));

    input.loseFocus();
    EXPECT_TRUE(input.takeFocusLost());
    EXPECT_FALSE(input.takeFocusLost());
    input.beginFrame();
    EXPECT_FALSE(input.takeFocusLost());
    input.loseFocus();
    // A fresh loss can be taken again, even though an earlier one was already used up.
    EXPECT_TRUE(input.takeFocusLost());
}

TEST(InputState, ANewFrameDropsTouchesAndEdgesButKeepsWhatIsHeldAndQuit) {
    InputState input;
    input.touchDown(0, {3, 4});
    input.keyDown(Key::F12);
    input.requestQuit();

    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.keyWentDown(Key::F12));
    EXPECT_TRUE(input.keyHeld(Key::F12));
    // The finger is still down though its Began event is gone: an empty touches() does not mean
    // that nothing is held.
    EXPECT_TRUE(input.touchHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(3, 4));
    // A quit request outlasts the frame it came in; reset() is what withdraws it.
    EXPECT_TRUE(input.quitRequested());
}

TEST(InputState, ResetGivesTheVirtualScreenAndLetsGoOfEverything) {
    InputState input;
    input.setScreen({1920, 1080}, 440);
    input.keyDown(Key::A);
    input.touchDown(2, {5, 5});
    input.requestQuit();
    input.actions().setAxis(Axis::MoveX, 1);

    input.reset();
    // The screen set above is replaced by 1280 by 720 at 160 dpi, so positions in tests don't
    // depend on an earlier setScreen().
    EXPECT_EQ(input.screenSize(), glm::vec2(1280, 720));
    EXPECT_EQ(input.dpi(), 160);
    EXPECT_FALSE(input.keyHeld(Key::A));
    EXPECT_FALSE(input.keyWentDown(Key::A));
    EXPECT_FALSE(input.touchHeld(2));
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.quitRequested());
    // A fed axis survives new frames, so reset() has to clear the action map as well.
    EXPECT_EQ(input.actions().axis(Axis::MoveX), 0);
}

}  // namespace
}  // namespace gc::test
