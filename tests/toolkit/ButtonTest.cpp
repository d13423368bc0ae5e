/*
 * Drives the button components with simulated touches of finger 0 and checks what they report and
 * show. A test puts a button on the canvas, then presses, moves and lifts through the shared
 * input; after each touch event one engine frame runs, so the button reacts before the next event
 * comes. Clicks from a test's buttons add up in one counter. Look and state are read back from the
 * image, label or animator on the button's object.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "platform/media/Animator.h"
#include "platform/ui/TextLabel.h"
#include "toolkit/AnimatorButton.h"
#include "toolkit/ColorButton.h"
#include "toolkit/SpriteButton.h"

namespace gc::test {
namespace {

// Buttons fed by fingers as the frame loops feed them.
class ButtonTest : public CanvasFixture {
  protected:
    // The 30 frames are half a second of 1/60 s steps, longer than the double tap wait, so a
    // test's first tap starts from a clock that has moved on.
    void SetUp() override {
        CanvasFixture::SetUp();
        frames(30);
    }

    // A 200 × 80 button centred at `centre`, of kind T, counting its clicks.
    template <class T>
    T& button(glm::vec2 centre, bool interactable = true) {
        SceneObject& o = uiObject(centre, {200, 80});
        o.addComponent<Animator>().parameters = {"Normal", "Pressed", "Disabled", "Highlighted",
                                                 "Locked"};
        T& b = o.addComponent<T>();
        b.interactable = interactable;
        b.onClick.listen([this] { ++clicks; });
        // Switched on last: a button shows its starting state when it is enabled, so
        // `interactable` must be set by then.
        o.setActive(true);
        return b;
    }
    // The engine steps before the input, so a touch made just before the call is still new to that
    // engine frame; beginFrame() then moves the input on.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(1.0f / 60);
            input().beginFrame();
        }
    }
    void down(glm::vec2 at) {
        input().touchDown(0, at);
        frames(1);
    }
    void move(glm::vec2 at) {
        input().touchMove(0, at);
        frames(1);
    }
    void up(glm::vec2 at) {
        input().touchUp(0, at);
        frames(1);
    }
    // Takes two frames, one for the press and one for the lift, so a button sees them apart.
    void tap(glm::vec2 at) {
        down(at);
        up(at);
    }
    static glm::vec4 colourOf(const Component& b) {
        return b.object().getComponent<UiImage>()->colour;
    }

    // Not reset within a test, so each expected value is the total so far.
    int clicks = 0;
};

TEST_F(ButtonTest, APressAndLiftWithoutMovingClicksOnce) {
    button<IButton>({300, 300});
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
    frames(30);
    tap({305, 298});  // a finger is never quite still
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AFingerThatSlidesOffBeforeLiftingPressesNothing) {
    button<IButton>({300, 300});
    // The button spans x 200 to 400 and y 260 to 340, so 320 is still on it and 600 is well off.
    down({300, 300});
    move({320, 300});
    move({600, 300});
    up({600, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AFingerThatDragsAcrossTheButtonPressesNothing) {
    button<IButton>({300, 300});
    // Both ends lie on the button, so it is the 100 units of travel that rule out the click, not
    // the place of the lift.
    down({250, 300});
    move({350, 300});
    up({350, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ASecondTapWithinTheDoubleTapWaitIsNotAClick) {
    button<IButton>({300, 300});
    tap({300, 300});
    // This lift comes two frames, about 0.03 s, after the first one and so falls within the wait.
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
    // With the two frames of the next tap, its lift comes 24 frames or 0.4 s after the first tap,
    // which is past the wait.
    frames(20);
    tap({300, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ACoveredButtonIsNotPressed) {
    button<IButton>({300, 300});
    SceneObject& panel = uiObject({640, 360}, {1280, 720});  // over the whole screen
    panel.setActive(true);
    tap({300, 300});
    EXPECT_EQ(clicks, 0);
    panel.setActive(false);
    frames(30);
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AColorButtonTintsWhilePressedAndShowsDisabledOnlyAtCreation) {
    const glm::vec4 white(1, 1, 1, 1), grey(0.5f, 0.5f, 0.5f, 1), red(1, 0, 0, 1);
    ColorButton& live = button<ColorButton>({300, 300});
    EXPECT_EQ(colourOf(live), white);
    down({300, 300});
    EXPECT_EQ(colourOf(live), grey);
    up({300, 300});
    EXPECT_EQ(colourOf(live), white);

    // A button that isn't interactable starts red, yet a press still tints it grey and the lift
    // leaves it white; only the click is withheld.
    ColorButton& off = button<ColorButton>({800, 300}, false);
    EXPECT_EQ(colourOf(off), red);
    down({800, 300});
    EXPECT_EQ(colourOf(off), grey);
    up({800, 300});
    EXPECT_EQ(colourOf(off), white);
    EXPECT_EQ(clicks, 1);  // the one that can be pressed
}

TEST_F(ButtonTest, AColorButtonWithOnlyATextLabelTintsTheLabel) {
    SceneObject& o = uiObject({300, 300}, {100, 100});
    o.getComponent<UiImage>()->destroy();
    o.setActive(true);
    // A destroyed component goes at the end of a frame, so one has to pass before the button is
    // added, or it could still find the image.
    frames(1);
    TextLabel& label = o.addComponent<TextLabel>();
    // With the image gone, the label is what the finger has to hit.
    label.acceptsPointer = true;
    ColorButton& b = o.addComponent<ColorButton>();
    b.onClick.listen([this] { ++clicks; });
    down({300, 300});
    EXPECT_EQ(label.colour, b.pressed);
    up({300, 300});
    EXPECT_EQ(label.colour, b.normal);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ASpriteButtonSwapsItsSpriteOnlyOncePressed) {
    SpriteButton& b = button<SpriteButton>({300, 300});
    UiImage& image = *b.object().getComponent<UiImage>();
    image.sprite = "Buttons/Idle";
    b.targetImage = &image;
    b.normal = "Buttons/Play";
    b.pressed = "Buttons/PlayDown";
    // The names are set after the button was switched on, and an idle frame doesn't apply
    // `normal`; it first shows after the lift.
    frames(1);
    EXPECT_EQ(image.sprite, "Buttons/Idle");
    down({300, 300});
    EXPECT_EQ(image.sprite, "Buttons/PlayDown");
    up({300, 300});
    EXPECT_EQ(image.sprite, "Buttons/Play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AnAnimatorButtonRaisesItsStatesAndOnlyTheReleaseLowersThem) {
    using Raised = std::vector<std::string>;
    AnimatorButton& b = button<AnimatorButton>({300, 300});
    Animator& animator = *b.object().getComponent<Animator>();
    EXPECT_EQ(animator.raised, (Raised{"Normal"}));
    // A press adds its state to the one already raised. The lift then clears both and leaves
    // Highlighted alone.
    down({300, 300});
    EXPECT_EQ(animator.raised, (Raised{"Normal", "Pressed"}));
    up({300, 300});
    EXPECT_EQ(animator.raised, (Raised{"Highlighted"}));
    EXPECT_EQ(clicks, 1);

    // Enabled again while not interactable, with the scene's own name for the state.
    b.object().setActive(false);
    b.interactable = false;
    b.disabled = "Locked";
    b.object().setActive(true);
    // Enabling also adds without clearing, so the old Highlighted stays beside the new state.
    EXPECT_EQ(animator.raised, (Raised{"Highlighted", "Locked"}));
    frames(30);
    // The press and lift still run the states on a locked button, and the lift clears Locked; only
    // the click count stays as it was.
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(animator.raised, (Raised{"Highlighted"}));
}

}  // namespace
}  // namespace gc::test
