/*
 * Checks how SDL events become the game's input, from mouse, touch screen, keyboard, controller
 * and window. Small builders make each event by hand, record turns it into changes on an
 * InputState, and the test reads that state back, so no window or device is needed. Calls to
 * beginFrame separate what happened in one frame from what is still held. The last two tests add
 * takeCover, which applies the answer of the screenCovered callback and keeps most input from the
 * game while something lies over the window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window/SdlInput.h"

namespace gc::test {
namespace {

// The builders zero the whole event first, so fields a test doesn't set have a known value; a
// which of 0 stands for an ordinary mouse here, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

TEST(SdlInput, TheLeftMouseButtonIsFingerZeroInPixelsFromTheBottom) {
    InputState input;
    SdlInput sdl;
    // The height is needed to turn y over: SDL counts from the top, the game from the bottom. A
    // press at (10, 20) scaled by 2 is (20, 40), and 1440 - 40 gives (20, 1400).
    input.setScreen({2560, 1440}, 220);
    const glm::vec2 scale(2.0f, 2.0f);  // a high-density screen
    sdl.record(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), scale, input);
    sdl.record(mouseMotion(11, 21), scale, input);
    sdl.record(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22), scale, input);

    const auto& touches = input.touches();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, glm::vec2(20, 1400));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].position, glm::vec2(22, 1398));
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].id, 0);
    // From the press at (20, 1400) to the release at (24, 1396), so a drag down the screen is
    // negative in y.
    EXPECT_EQ(input.pointerDrag(), glm::vec2(4, -4));
}

TEST(SdlInput, OtherButtonsAndMouseEventsMadeFromTouchesAreNotFingers) {
    InputState input;
    SdlInput sdl;
    sdl.record(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), {1, 1}, input);
    // SDL can send a mouse event alongside a touch, marked with this id. Taking both would count
    // one touch as two fingers.
    sdl.record(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), {1, 1},
               input);
    sdl.record(mouseMotion(5, 5, SDL_TOUCH_MOUSEID), {1, 1}, input);
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.touchHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
}

TEST(SdlInput, KeysGoDownAndUpWithoutRepeats) {
    InputState input;
    SdlInput sdl;
    sdl.record(key(SDLK_a), {1, 1}, input);
    // Ends the frame of the first press, so that a keyWentDown seen below could only come from the
    // repeat.
    input.beginFrame();
    sdl.record(key(SDLK_a, 1), {1, 1}, input);  // held long enough to repeat
    EXPECT_FALSE(input.keyWentDown(Key::A));
    EXPECT_TRUE(input.keyHeld(Key::A));
    sdl.record(key(SDLK_a, 0, SDL_KEYUP), {1, 1}, input);
    EXPECT_TRUE(input.keyWentUp(Key::A));
    EXPECT_FALSE(input.keyHeld(Key::A));
    sdl.record(key(SDLK_PRINTSCREEN), {1, 1}, input);  // not one of the game's keys
    EXPECT_FALSE(input.quitRequested());
}

// Several keyboard keys may share one game key, as both Ctrl keys and both Enter keys do. Keys
// just outside the range, such as F13 after F12, give no key rather than a neighbouring one.
TEST(SdlInput, KeyCodesNameTheGamesKeys) {
    struct Case {
        SDL_Keycode code;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},          {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},       {SDLK_9, Key::Num9},
        {SDLK_F1, Key::F1},        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},  {SDLK_ESCAPE, Key::Escape},
        {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_LCTRL, Key::Ctrl},   {SDLK_RCTRL, Key::Ctrl},
        {SDLK_RSHIFT, Key::Shift}, {SDLK_LALT, Key::Alt},
        {SDLK_UP, Key::Up},        {SDLK_LEFT, Key::Left},
        {SDLK_F13, std::nullopt},  {SDLK_PRINTSCREEN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        EXPECT_EQ(keyFromKeycode(c.code), c.key);
    }
}

// Touch-screen fingers are the game's fingers 1 and up beside the mouse's 0, each keeping its
// id while down, whatever large number SDL gives it; a lifted finger's id goes to the next.
TEST(SdlInput, EachTouchScreenFingerIsAFingerOfItsOwn) {
    InputState input;
    SdlInput sdl;
    input.setScreen({1000, 500}, 160);
    sdl.record(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), {1, 1}, input);
    sdl.record(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f), {1, 1}, input);
    sdl.record(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), {1, 1}, input);
    sdl.record(finger(SDL_FINGERMOTION, 9001, 0.3f, 0.2f), {1, 1}, input);
    EXPECT_EQ(input.heldTouches(), (std::vector<int>{0, 1, 2}));
    // Finger 9001 moved to (0.3, 0.2) of a 1000 by 500 screen: 0.3 * 1000 = 300 across, and 500 -
    // 0.2 * 500 = 400 from the bottom.
    EXPECT_EQ(input.heldTouchPositions()[1], glm::vec2(300, 400));  // y counted from the bottom
    sdl.record(finger(SDL_FINGERUP, 9001, 0.3f, 0.2f), {1, 1}, input);
    sdl.record(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f), {1, 1}, input);
    // The new finger takes the freed id 1 but stands last, because the list keeps the order in
    // which fingers went down, not the order of their ids.
    EXPECT_EQ(input.heldTouches(), (std::vector<int>{0, 2, 1}));

    // A finger SDL never said went down, moving or lifting, holds nothing and takes no id.
    sdl.record(finger(SDL_FINGERMOTION, 5, 0.9f, 0.9f), {1, 1}, input);
    sdl.record(finger(SDL_FINGERUP, 5, 0.9f, 0.9f), {1, 1}, input);
    sdl.record(finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f), {1, 1}, input);
    // Had the unknown finger 5 taken an id, finger 6 would not get 3, the lowest one free.
    EXPECT_EQ(input.heldTouches(), (std::vector<int>{0, 2, 1, 3}));
}

TEST(SdlInput, AControllersSticksAndButtonsAreTheGamesActions) {
    struct Case {
        const char* name;
        Uint8 axis;
        Sint16 value;
        Axis read;
        float expected;
    };
    // SDL's stick y grows downwards, so pushing up is negative there and positive for the game.
    // The values fit a dead zone of 0.2 with the rest stretched over 0 to 1: 19660 / 32767 is 0.6,
    // and (0.6 - 0.2) / 0.8 = 0.5. Without the stretch, 6600 would jump straight to about 0.2.
    // Throttle and brake each take one half of the same stick axis and read 0 on the other half.
    const Case sticks[] = {
        {"left full right", SDL_CONTROLLER_AXIS_LEFTX, 32767, Axis::MoveX, 1},
        {"left full right steers", SDL_CONTROLLER_AXIS_LEFTX, 32767, Axis::Steer, 1},
        {"left full left", SDL_CONTROLLER_AXIS_LEFTX, -32768, Axis::MoveX, -1},
        {"left pushed up moves ahead", SDL_CONTROLLER_AXIS_LEFTY, -32768, Axis::MoveY, 1},
        {"left up is throttle", SDL_CONTROLLER_AXIS_LEFTY, -32768, Axis::Throttle, 1},
        {"left up is no brake", SDL_CONTROLLER_AXIS_LEFTY, -32768, Axis::Brake, 0},
        {"left down brakes", SDL_CONTROLLER_AXIS_LEFTY, 32767, Axis::Brake, 1},
        {"left down is no throttle", SDL_CONTROLLER_AXIS_LEFTY, 32767, Axis::Throttle, 0},
        {"a rest a little off centre", SDL_CONTROLLER_AXIS_LEFTX, 3000, Axis::MoveX, 0},
        {"past the dead zone starts from 0", SDL_CONTROLLER_AXIS_LEFTX, 6600, Axis::MoveX, 0.0018f},
        {"halfway past the dead zone", SDL_CONTROLLER_AXIS_LEFTX, 19660, Axis::MoveX, 0.5f},
        {"right stick turns the view", SDL_CONTROLLER_AXIS_RIGHTX, -32768, Axis::LookX, -1},
        {"triggers are not the stick", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, Axis::MoveY, 0},
    };
    for (const Case& c : sticks) {
        SCOPED_TRACE(c.name);
        InputState input;
        SdlInput sdl;
        sdl.record(stick(c.axis, c.value), {1, 1}, input);
        EXPECT_NEAR(input.actions().axis(c.read), c.expected, 0.01f);
    }

    // The left trigger descends in flight, once pulled past half way.
    for (const auto& [value, held] : {std::pair<Sint16, bool>{32767, true}, {9000, false}}) {
        SCOPED_TRACE(value);
        InputState input;
        SdlInput sdl;
        // 9000 / 32767 is about 0.27, which is beyond the sticks' dead zone but short of half way,
        // so the button must stay up.
        sdl.record(stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, value), {1, 1}, input);
        EXPECT_EQ(input.actions().held(Button::Descend), held);
    }

    InputState input;
    SdlInput sdl;
    sdl.record(padButton(SDL_CONTROLLER_BUTTON_A, true), {1, 1}, input);
    sdl.record(padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), {1, 1}, input);
    sdl.record(padButton(SDL_CONTROLLER_BUTTON_START, true), {1, 1}, input);
    // Action presses are read after beginFrame here, unlike keyWentDown, which shows as soon as
    // the event is recorded and is gone once the next frame begins.
    input.beginFrame();
    EXPECT_TRUE(input.actions().pressed(Button::Jump));
    EXPECT_TRUE(input.actions().pressed(Button::GetInOut));
    EXPECT_FALSE(input.actions().pressed(Button::Rope));
    EXPECT_TRUE(input.keyHeld(Key::Escape)) << "Start is Escape";
    // An on-screen button let go doesn't let go of the controller's.
    input.actions().setHeld(Button::Jump, true);
    input.actions().setHeld(Button::Jump, false);
    // The controller's A is still down, so Jump stays held until both sources have let go.
    EXPECT_TRUE(input.actions().held(Button::Jump));
    // Gives the removal below a pushed axis to clear as well as held buttons.
    sdl.record(stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {1, 1}, input);

    // Unplugged mid-push: nothing stays held or pushed.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    sdl.record(removed, {1, 1}, input);
    input.beginFrame();  // the on-screen button's own press
    input.beginFrame();
    EXPECT_FALSE(input.actions().held(Button::Jump));
    EXPECT_FALSE(input.actions().held(Button::GetInOut));
    EXPECT_EQ(input.actions().axis(Axis::MoveX), 0);
}

TEST(SdlInput, LosingFocusOrBeingHiddenLetsGoOfHeldKeys) {
    // Hidden is how a browser tab put away reaches the game.
    for (const auto event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
        InputState input;
        SdlInput sdl;
        sdl.record(key(SDLK_w), {1, 1}, input);
        sdl.record(key(SDLK_SPACE), {1, 1}, input);
        // Moves past the frame of the presses, leaving W and Space simply held when the window
        // event arrives.
        input.beginFrame();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // No key-up events are recorded here; the releases checked below come from the window
        // event alone. Otherwise a key let go while another window has the focus would stay held.
        sdl.record(e, {1, 1}, input);
        EXPECT_TRUE(input.focusLost()) << event;
        EXPECT_FALSE(input.keyHeld(Key::W)) << event;
        EXPECT_TRUE(input.keyWentUp(Key::Space)) << event;
        EXPECT_EQ(input.actions().axis(Axis::MoveY), 0) << event;
        input.beginFrame();
        EXPECT_FALSE(input.focusLost()) << "for one frame only";
    }
}

TEST(SdlInput, ClosingTheWindowAsksToQuit) {
    for (const bool viaWindow : {false, true}) {
        InputState input;
        SdlInput sdl;
        SDL_Event e{};
        if (viaWindow) {
            e.type = SDL_WINDOWEVENT;
            // A resize is a window event too, and shows that the kind of window event decides, not
            // just its type.
            e.window.event = SDL_WINDOWEVENT_RESIZED;
            sdl.record(e, {1, 1}, input);
            EXPECT_FALSE(input.quitRequested());
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        } else {
            e.type = SDL_QUIT;
        }
        sdl.record(e, {1, 1}, input);
        EXPECT_TRUE(input.quitRequested()) << (viaWindow ? "window close" : "quit");
    }
}

// Each key is pressed twice, first with the screen covered and then with it clear. F11 and F12
// must get through both times, the game's own keys only the second time.
TEST(SdlInput, UnderAFullScreenAdOnlyTheWindowsOwnKeysGetThrough) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        Key key;
        bool reaches;
    };
    const Case cases[] = {
        {"a move", SDLK_w, Key::W, false},
        {"the jump", SDLK_SPACE, Key::Space, false},
        {"escape pauses nothing", SDLK_ESCAPE, Key::Escape, false},
        {"fullscreen", SDLK_F11, Key::F11, true},
        {"a screenshot", SDLK_F12, Key::F12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        SdlInput sdl;
        bool covered = true;
        // The lambda captures the local flag by reference, so changing covered later changes what
        // the callback answers without setting it again.
        sdl.screenCovered = [&] { return covered; };
        // Called before the frame's events are recorded, so the cover is already in force when the
        // key arrives.
        sdl.takeCover(input);
        sdl.record(key(c.sym), {1, 1}, input);
        EXPECT_EQ(input.keyWentDown(c.key), c.reaches);
        EXPECT_EQ(input.keyHeld(c.key), c.reaches);

        // Gone: the next press is the game's.
        covered = false;
        // F11 and F12 got through and are held, so they need this up for the next press to be a
        // new one. For the blocked keys nothing is held and the up changes nothing.
        sdl.record(key(c.sym, 0, SDL_KEYUP), {1, 1}, input);
        // Clears the first press's keyWentDown, so the check at the end can only see the second
        // press.
        input.beginFrame();
        sdl.takeCover(input);
        sdl.record(key(c.sym), {1, 1}, input);
        EXPECT_TRUE(input.keyWentDown(c.key));
    }
}

// Here the input is already down when the cover comes: two keys, a controller button and a stick.
// The game's own must be released without any SDL event, while F11 stays held.
TEST(SdlInput, WhatIsHeldWhenAFullScreenAdComesIsLetGo) {
    InputState input;
    SdlInput sdl;
    bool covered = false;
    sdl.screenCovered = [&] { return covered; };
    sdl.takeCover(input);
    sdl.record(key(SDLK_w), {1, 1}, input);
    sdl.record(key(SDLK_F11), {1, 1}, input);
    sdl.record(padButton(SDL_CONTROLLER_BUTTON_A, true), {1, 1}, input);
    sdl.record(stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {1, 1}, input);
    input.beginFrame();
    // Shows that W really drives the axis first; otherwise the zero expected further down would
    // prove nothing.
    ASSERT_EQ(input.actions().axis(Axis::MoveY), 1);

    // The ad comes with no event of the window's.
    covered = true;
    input.beginFrame();
    // Follows beginFrame, and the key up it makes for W is read within this same frame.
    sdl.takeCover(input);
    EXPECT_FALSE(input.keyHeld(Key::W));
    EXPECT_TRUE(input.keyWentUp(Key::W)) << "an up the game sees, so nothing keeps going";
    EXPECT_TRUE(input.keyHeld(Key::F11)) << "the window's own";
    EXPECT_FALSE(input.actions().held(Button::Jump));
    EXPECT_EQ(input.actions().axis(Axis::MoveX), 0);
    EXPECT_EQ(input.actions().axis(Axis::MoveY), 0);

    // The controller is kept from the game as the keys are.
    sdl.record(padButton(SDL_CONTROLLER_BUTTON_START, true), {1, 1}, input);
    sdl.record(stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {1, 1}, input);
    EXPECT_FALSE(input.keyHeld(Key::Escape));
    EXPECT_EQ(input.actions().axis(Axis::MoveX), 0);
}

}  // namespace
}  // namespace gc::test
