#include "platform/window/SdlInput.h"

#include <SDL.h>

namespace gc {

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
            // Held keys repeat; the game wants presses.
            if (!event.key.repeat)
                input.keyPressed(SDL_GetKeyName(event.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events made from their touches: not a second finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const glm::vec2 at = glm::vec2(event.button.x, event.button.y) * pixelScale;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.fingerDown(0, at);
            else
                input.fingerUp(0, at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.fingerMove(0, glm::vec2(event.motion.x, event.motion.y) * pixelScale);
            break;
        default:
            break;
    }
}

}  // namespace gc
