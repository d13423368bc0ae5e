#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window/SdlInput.h"

namespace gc::test {
namespace {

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

TEST(SdlInput, TheLeftMouseButtonIsFingerZeroInPixelsFromTheBottom) {
    InputState input;
    input.setScreen({2560, 1440}, 220);
    const glm::vec2 scale(2.0f, 2.0f);  // a high-density screen
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), scale, input);
    recordEvent(mouseMotion(11, 21), scale, input);
    recordEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22), scale, input);

    const auto& touches = input.touches();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, glm::vec2(20, 1400));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].position, glm::vec2(22, 1398));
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].id, 0);
    EXPECT_EQ(input.pointerDrag(), glm::vec2(4, -4));
}

TEST(SdlInput, OtherButtonsAndMouseEventsMadeFromTouchesAreNotFingers) {
    InputState input;
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), {1, 1}, input);
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), {1, 1},
                input);
    recordEvent(mouseMotion(5, 5, SDL_TOUCH_MOUSEID), {1, 1}, input);
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.touchHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
}

TEST(SdlInput, KeysGoDownAndUpWithoutRepeats) {
    InputState input;
    recordEvent(key(SDLK_a), {1, 1}, input);
    input.beginFrame();
    recordEvent(key(SDLK_a, 1), {1, 1}, input);  // held long enough to repeat
    EXPECT_FALSE(input.keyWentDown(Key::A));
    EXPECT_TRUE(input.keyHeld(Key::A));
    recordEvent(key(SDLK_a, 0, SDL_KEYUP), {1, 1}, input);
    EXPECT_TRUE(input.keyWentUp(Key::A));
    EXPECT_FALSE(input.keyHeld(Key::A));
    recordEvent(key(SDLK_PRINTSCREEN), {1, 1}, input);  // not one of the game's keys
    EXPECT_FALSE(input.quitRequested());
}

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

TEST(SdlInput, ClosingTheWindowAsksToQuit) {
    for (const bool viaWindow : {false, true}) {
        InputState input;
        SDL_Event e{};
        if (viaWindow) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_RESIZED;
            recordEvent(e, {1, 1}, input);
            EXPECT_FALSE(input.quitRequested());
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        } else {
            e.type = SDL_QUIT;
        }
        recordEvent(e, {1, 1}, input);
        EXPECT_TRUE(input.quitRequested()) << (viaWindow ? "window close" : "quit");
    }
}

}  // namespace
}  // namespace gc::test
