/*
 * Drives an on-screen joystick and buttons with simulated touches and reads the result back from
 * the input actions, the same place game code would look. Each test builds its controls with
 * control, runs one plain frame, then sends touches through finger, which runs a frame for each
 * event. The axis values and button states checked therefore come from whole engine frames.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OnScreenJoystick.h"

namespace gc::test {
namespace {

class OnScreenControlsTest : public CanvasFixture {
  protected:
    template <class T>
    T& control(glm::vec2 centre, float size) {
        SceneObject& o = uiObject(centre, glm::vec2(size));
        T& c = o.addComponent<T>();
        o.setActive(true);
        return c;
    }
    void frame() {
        input().beginFrame();
        engine.frame(1.0f / 60);
    }
    // The event goes in between beginFrame and the engine's frame, so the frame run here already
    // sees it. A finger that sends nothing stays down through later frames.
    void finger(TouchPhase phase, glm::vec2 at, int id = 0) {
        input().beginFrame();
        if (phase == TouchPhase::Began)
            input().touchDown(id, at);
        else if (phase == TouchPhase::Moved)
            input().touchMove(id, at);
        else
            input().touchUp(id, at);
        engine.frame(1.0f / 60);
    }
    float axis(Axis a) { return input().actions().axis(a); }
};

TEST_F(OnScreenControlsTest, TheStickFeedsItsOffsetUpToItsRadiusAndLetsGoOnLift) {
    OnScreenJoystick& j = control<OnScreenJoystick>({200, 200}, 200);
    j.radius = 100;
    SceneObject& knob = j.object().createChild("Knob");
    j.knob = &knob.addComponent<UiRect>();
    frame();
    // The touch lands 50 to the right of the centre at 200, half of the radius of 100, hence an
    // axis of 0.5.
    finger(TouchPhase::Began, {250, 200});
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), 0.5f);
    EXPECT_FLOAT_EQ(axis(Axis::MoveY), 0.0f);
    EXPECT_EQ(j.knob->anchoredPosition, glm::vec2(50, 0));
    // Held: the finger may leave the stick, and the push stays within the radius.
    finger(TouchPhase::Moved, {200, 600});
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), 0.0f);
    EXPECT_FLOAT_EQ(axis(Axis::MoveY), 1.0f);
    finger(TouchPhase::Ended, {200, 600});
    EXPECT_FLOAT_EQ(axis(Axis::MoveY), 0.0f);
    EXPECT_EQ(j.knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(OnScreenControlsTest, AStickHiddenWhileHeldLetsGo) {
    OnScreenJoystick& stick = control<OnScreenJoystick>({200, 200}, 200);
    stick.radius = 100;
    frame();
    finger(TouchPhase::Began, {250, 200});
    finger(TouchPhase::Moved, {400, 200});
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), 1.0f);
    // No frame runs between hiding and reading, so the stick has to let go inside setActive
    // itself.
    stick.object().setActive(false);
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), 0.0f);
}

TEST_F(OnScreenControlsTest, AnActionButtonIsHeldWhileAFingerIsOnIt) {
    control<OnScreenButton>({1100, 200}, 120).action = Button::Jump;
    frame();
    finger(TouchPhase::Began, {1100, 200});
    frame();  // a press reads in the frame after it, as a key's would
    EXPECT_TRUE(input().actions().pressed(Button::Jump));
    frame();
    // pressed lasts one frame only, while held stays true until the finger lifts.
    EXPECT_FALSE(input().actions().pressed(Button::Jump));
    EXPECT_TRUE(input().actions().held(Button::Jump));
    finger(TouchPhase::Ended, {1100, 200});
    EXPECT_FALSE(input().actions().held(Button::Jump));
}

TEST_F(OnScreenControlsTest, TwoFingersWorkTheStickAndAButtonTogether) {
    control<OnScreenJoystick>({200, 200}, 200).radius = 100;
    control<OnScreenButton>({1100, 200}, 120).action = Button::Attack;
    frame();
    finger(TouchPhase::Began, {150, 200}, 0);
    finger(TouchPhase::Began, {1100, 200}, 1);
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), -0.5f);
    EXPECT_TRUE(input().actions().held(Button::Attack));
    // Lifting finger 1 must release the button alone; the stick still belongs to finger 0.
    finger(TouchPhase::Ended, {1100, 200}, 1);
    frame();
    EXPECT_FLOAT_EQ(axis(Axis::MoveX), -0.5f);
    EXPECT_FALSE(input().actions().held(Button::Attack));
}

}  // namespace
}  // namespace gc::test
