/*
 * Turns SDL events into the game's touches, keys and pad actions. record sorts each event by type:
 * mouse and fingers become touches in drawable pixels with y up, keys go through keyFromKeycode,
 * and pad input goes mostly to the action map. takeCover asks screenCovered, lets go of keys and
 * pad when a cover appears, and stores covered_, which makes record drop pad input and new key
 * presses, except the window's own keys, until the cover has gone. The mouse is touch 0, and
 * fingers get ids from 1 through fingers_.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gc {

namespace {

// Window coordinates are scaled to drawable pixels, then y is flipped. With a scale of 2 and a
// screen 1440 high, y 100 becomes 200 and then 1240.
glm::vec2 screenPoint(int x, int y, glm::vec2 pixelScale, const InputState& input) {
    const glm::vec2 drawable = glm::vec2(x, y) * pixelScale;
    return {drawable.x, input.screenSize().y - drawable.y};
}

// A resting stick is never quite centred.
constexpr float kStickDeadZone = 0.2f;

float stickValue(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (std::abs(v) < kStickDeadZone)
        return 0;
    // From the dead zone's edge, so a push starts from 0 rather than jumping.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

void recordStick(const SDL_ControllerAxisEvent& e, ActionMap& actions) {
    const float v = stickValue(e.value);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            actions.setPadAxis(Axis::MoveX, v);
            actions.setPadAxis(Axis::Steer, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // The stick's y grows downwards.
            actions.setPadAxis(Axis::MoveY, -v);
            // A full push up arrives as v = -1 and gives Throttle 1, Brake 0. Both are set on each
            // event, so crossing the middle lets go of the other one.
            actions.setPadAxis(Axis::Throttle, std::max(0.0f, -v));
            actions.setPadAxis(Axis::Brake, std::max(0.0f, v));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            actions.setPadAxis(Axis::LookX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            actions.setPadAxis(Axis::LookY, -v);
            break;
        // v has the dead zone taken off, so it passes 0.5 when the raw pull passes 0.6 of full.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // A trigger rests at 0 and pulls to 1: half way is a press.
            actions.setPadHeld(Button::Descend, v > 0.5f);
            break;
        default:
            break;
    }
}

void recordPadButton(const SDL_ControllerButtonEvent& e, InputState& input) {
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    std::optional<Button> action;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A:
            action = Button::Jump;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            action = Button::Attack;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            action = Button::Rope;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            action = Button::Fly;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            action = Button::GetInOut;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            // Start is the pad's Escape: it pauses and resumes as the key does.
            if (down)
                input.keyDown(Key::Escape);
            else
                input.keyUp(Key::Escape);
            return;
        default:
            return;
    }
    // action is set in each case that gets here; Start and unlisted buttons have returned above.
    input.actions().setPadHeld(*action, down);
}

// Keys that work the window rather than the game.
bool windowsOwn(Key key) {
    // takeCover leaves these alone, and record lets them through while the screen is covered.
    return key == Key::F11 || key == Key::F12;
}

}  // namespace

// Letters, digits and function keys are mapped by offset, so Key must keep each of these runs
// unbroken and in order: SDLK_c is two past SDLK_a and gives the key two past Key::A. Left and
// right modifiers share one Key, as do Return and the keypad's Enter. Other keycodes give nullopt,
// which record ignores.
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

void SdlInput::record(const SDL_Event& event, glm::vec2 pixelScale, InputState& input) {
    switch (event.type) {
        case SDL_QUIT:
            input.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                input.requestQuit();
            // A hidden window (a browser tab put away) is as far from the player as one
            // that lost the focus.
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                     event.window.event == SDL_WINDOWEVENT_HIDDEN)
                input.loseFocus();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game wants presses.
            if (event.key.repeat)
                break;
            if (const auto key = keyFromKeycode(event.key.keysym.sym)) {
                // Only presses are held back: the release of a key still goes through under a
                // cover.
                if (event.type == SDL_KEYDOWN && covered_ && !windowsOwn(*key))
                    break;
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
            // Motion is passed on whether or not the button is down.
            input.touchMove(0, screenPoint(event.motion.x, event.motion.y, pixelScale, input));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            recordFinger(event, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!covered_)
                recordStick(event.caxis, input.actions());
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!covered_)
                recordPadButton(event.cbutton, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Not tied to covered_: a pad that is gone can't report its own releases.
            input.actions().releasePad();
            break;
        default:
            break;
    }
}

void SdlInput::takeCover(InputState& input) {
    // An unset screenCovered counts as not covered.
    const bool nowCovered = screenCovered && screenCovered();
    // Runs once, as the cover appears. The pad has to be let go here, since record drops its
    // release events while covered and a held button would stay held.
    if (nowCovered && !covered_) {
        for (std::size_t k = 0; k < kKeyCount; ++k)
            if (!windowsOwn(static_cast<Key>(k)))
                input.keyUp(static_cast<Key>(k));
        input.actions().releasePad();
    }
    covered_ = nowCovered;
}

void SdlInput::recordFinger(const SDL_Event& event, InputState& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Fingers come in fractions of the window, y down.
    const glm::vec2 at{f.x * input.screenSize().x, (1 - f.y) * input.screenSize().y};
    if (event.type == SDL_FINGERDOWN) {
        input.touchDown(claimFingerId(f.fingerId), at);
        return;
    }
    const auto slot = std::find(fingers_.begin(), fingers_.end(), f.fingerId);
    // A finger that went down before the window had it.
    if (slot == fingers_.end())
        return;
    // The same id claimFingerId gave at the down: slot index plus one.
    const int id = static_cast<int>(slot - fingers_.begin()) + 1;
    if (event.type == SDL_FINGERMOTION) {
        input.touchMove(id, at);
    } else {
        input.touchUp(id, at);
        // Emptied, not erased: erasing would shift the later slots and change the ids of fingers
        // still down.
        slot->reset();
    }
}

// Gives a new finger the lowest free id from 1. A slot already holding this finger is looked for
// first, so a second down without an up keeps its id. Say fingers 70 and 90 hold ids 1 and 2: once
// 70 lifts, the next new finger gets 1; had it come before that, it would get 3.
int SdlInput::claimFingerId(std::int64_t finger) {
    auto slot = std::find(fingers_.begin(), fingers_.end(), finger);
    if (slot == fingers_.end())
        slot = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    if (slot == fingers_.end())
        slot = fingers_.insert(fingers_.end(), std::nullopt);
    *slot = finger;
    return static_cast<int>(slot - fingers_.begin()) + 1;
}

}  // namespace gc
