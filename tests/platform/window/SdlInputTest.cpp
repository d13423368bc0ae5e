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

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, TheLeftMouseButtonIsFingerZeroInDrawablePixels) {
    InputState input;
    const glm::vec2 scale(2.0f, 2.0f);  // a high-density screen
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), scale, input);
    recordEvent(mouseMotion(11, 21), scale, input);
    recordEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22), scale, input);

    const auto& events = input.fingerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, FingerEvent::Phase::Down);
    EXPECT_EQ(events[0].position, glm::vec2(20, 40));
    EXPECT_EQ(events[1].phase, FingerEvent::Phase::Move);
    EXPECT_EQ(events[1].position, glm::vec2(22, 42));
    EXPECT_EQ(events[2].phase, FingerEvent::Phase::Up);
    EXPECT_EQ(events[2].finger, 0);
}

TEST(SdlInput, OtherButtonsAndMouseEventsMadeFromTouchesAreNotFingers) {
    InputState input;
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), {1, 1}, input);
    recordEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), {1, 1},
                input);
    recordEvent(mouseMotion(5, 5, SDL_TOUCH_MOUSEID), {1, 1}, input);
    EXPECT_TRUE(input.fingerEvents().empty());
    EXPECT_FALSE(input.fingerHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
}

TEST(SdlInput, KeysArePressesByNameWithoutRepeats) {
    InputState input;
    recordEvent(key(SDLK_ESCAPE), {1, 1}, input);
    recordEvent(key(SDLK_F12), {1, 1}, input);
    recordEvent(key(SDLK_a), {1, 1}, input);
    recordEvent(key(SDLK_a, 1), {1, 1}, input);
    EXPECT_EQ(input.keysPressed(), (std::vector<std::string>{"Escape", "F12", "A"}));
    EXPECT_FALSE(input.quitRequested());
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
