#include "platform/window/SdlInput.h"

#include <SDL.h>

namespace gc {

namespace {

glm::vec2 screenPoint(int x, int y, glm::vec2 pixelScale, const InputState& input) {
    const glm::vec2 drawable = glm::vec2(x, y) * pixelScale;
    return {drawable.x, input.screenSize().y - drawable.y};
}

}  // namespace

std::optional<Key> keyFromKeycode(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        default:
            return std::nullopt;
    }
}

void recordEvent(const SDL_Event& event, glm::vec2 pixelScale, InputState& input) {
    switch (event.type) {
        case SDL_QUIT:
            input.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                input.requestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game wants presses.
            if (event.key.repeat)
                break;
            if (const auto key = keyFromKeycode(event.key.keysym.sym)) {
                if (event.type == SDL_KEYDOWN)
                    input.keyDown(*key);
                else
                    input.keyUp(*key);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events made from their touches: not a second finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const glm::vec2 at = screenPoint(event.button.x, event.button.y, pixelScale, input);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.touchDown(0, at);
            else
                input.touchUp(0, at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.touchMove(0, screenPoint(event.motion.x, event.motion.y, pixelScale, input));
            break;
        default:
            break;
    }
}

}  // namespace gc
