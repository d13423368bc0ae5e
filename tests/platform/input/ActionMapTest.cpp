/*
 * Feeds made-up keys and on-screen controls into an InputState and reads them back through its
 * ActionMap as axes and buttons. The fixture holds one InputState, and the map is a reference into
 * it, so a key held on the input shows in the map with no copying. Keys act at once, while presses
 * and holds fed straight to the map become readable as presses only after beginFrame(). That call
 * also ends the previous frame's presses, so where it stands in a test decides what is expected.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace gc::test {
namespace {

class ActionMapTest : public ::testing::Test {
  protected:
    void hold(std::initializer_list<Key> keys) {
        for (Key k : keys)
            input.keyDown(k);
    }
    InputState input;
    // Must stay below input: members are initialised in declared order, and this reference is
    // taken from it.
    ActionMap& actions = input.actions();
};

TEST_F(ActionMapTest, HeldKeysGiveTheAxes) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        Axis axis;
        float value;
    };
    const Case cases[] = {
        {"W forward", {Key::W}, Axis::MoveY, 1},
        {"the up arrow forward", {Key::Up}, Axis::MoveY, 1},
        {"S back", {Key::S}, Axis::MoveY, -1},
        {"W and S cancel", {Key::W, Key::S}, Axis::MoveY, 0},
        {"W and the up arrow are no faster", {Key::W, Key::Up}, Axis::MoveY, 1},
        {"A left", {Key::A}, Axis::MoveX, -1},
        {"the right arrow right", {Key::Right}, Axis::MoveX, 1},
        {"W throttles", {Key::W}, Axis::Throttle, 1},
        {"S does not throttle backwards", {Key::S}, Axis::Throttle, 0},
        {"S brakes", {Key::S}, Axis::Brake, 1},
        {"A steers left", {Key::A}, Axis::Steer, -1},
        {"D steers right", {Key::D}, Axis::Steer, 1},
        {"Z turns the view left", {Key::Z}, Axis::LookX, -1},
        {"X turns the view right", {Key::X}, Axis::LookX, 1},
        {"nothing held", {}, Axis::MoveX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the keys of the row before. With W still held from the first row, "S back" would
        // be cancelled instead of reading -1.
        input.reset();
        hold(c.keys);
        EXPECT_EQ(actions.axis(c.axis), c.value);
    }
}

TEST_F(ActionMapTest, AFedAxisAddsToTheKeysWithinItsRangeAndStays) {
    actions.setAxis(Axis::MoveX, -0.3f);
    EXPECT_FLOAT_EQ(actions.axis(Axis::MoveX), -0.3f);
    // A fed value is a level and not an edge, so a new frame does not clear it.
    input.beginFrame();
    EXPECT_FLOAT_EQ(actions.axis(Axis::MoveX), -0.3f);  // a joystick held where it is
    hold({Key::D});
    // The key and the fed value are summed: 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(actions.axis(Axis::MoveX), 0.7f);
    actions.setAxis(Axis::MoveX, 0.5f);
    // The sum 1 + 0.5 is cut to the top of the range.
    EXPECT_EQ(actions.axis(Axis::MoveX), 1);
    actions.setAxis(Axis::Brake, -1);
    // Brake runs from 0 and not from -1, so a negative feed reads as none.
    EXPECT_EQ(actions.axis(Axis::Brake), 0);
    actions.setAxis(Axis::LookY, 0.25f);
    EXPECT_EQ(actions.axis(Axis::LookY), 0.25f);
}

TEST_F(ActionMapTest, KeysPressTheirButtonsOnce) {
    struct Case {
        Key key;
        Button button;
    };
    const Case cases[] = {
        {Key::Space, Button::Jump}, {Key::J, Button::Attack}, {Key::Ctrl, Button::Attack},
        {Key::R, Button::Rope},     {Key::F, Button::Fly},    {Key::E, Button::GetInOut},
        {Key::C, Button::Descend},
    };
    const Button all[] = {Button::Jump, Button::Attack,   Button::Rope,
                          Button::Fly,  Button::GetInOut, Button::Descend};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyName(c.key)));
        input.reset();
        input.keyDown(c.key);
        // Goes through the other buttons too, so that a key raising a second button fails here.
        for (Button b : all) {
            EXPECT_EQ(actions.pressed(b), b == c.button);
            EXPECT_EQ(actions.held(b), b == c.button);
        }
        // The key is never let go: the press ends with its frame while the hold goes on.
        input.beginFrame();
        EXPECT_FALSE(actions.pressed(c.button));
        EXPECT_TRUE(actions.held(c.button));
    }
}

TEST_F(ActionMapTest, AFedPressLastsTheNextFrameAndAFedHoldUntilLetGo) {
    actions.press(Button::Jump);
    // A fed press waits for beginFrame(), so it lasts one whole frame whenever it was fed.
    EXPECT_FALSE(actions.pressed(Button::Jump));
    input.beginFrame();
    EXPECT_TRUE(actions.pressed(Button::Jump));
    EXPECT_TRUE(actions.held(Button::Jump));
    input.beginFrame();
    EXPECT_FALSE(actions.pressed(Button::Jump));
    // Nothing lets go of a fed press; its hold ends together with it.
    EXPECT_FALSE(actions.held(Button::Jump));

    actions.setHeld(Button::Attack, true);
    input.beginFrame();
    EXPECT_TRUE(actions.pressed(Button::Attack));
    actions.setHeld(Button::Attack, true);  // still down: no second press
    input.beginFrame();
    EXPECT_TRUE(actions.held(Button::Attack));
    EXPECT_FALSE(actions.pressed(Button::Attack));
    actions.setHeld(Button::Attack, false);
    // Letting go counts at once, with no new frame needed.
    EXPECT_FALSE(actions.held(Button::Attack));
}

}  // namespace
}  // namespace gc::test
