/*
 * Gathers the finger events and key presses reported between two beginFrame calls, and the fingers
 * held across them. fingerDown, fingerMove and fingerUp update the pointer even when they add no
 * event. A move or an up becomes an event only for a finger already in held_.
 */
#include "platform/window/InputState.h"

#include <algorithm>

namespace gc {

void InputState::beginFrame() {
    events_.clear();
    keys_.clear();
}

void InputState::fingerDown(int finger, glm::vec2 position) {
    pointer_ = position;
    // A second down without an up (focus lost mid-press) must not hold the finger twice.
    if (!fingerHeld(finger))
        held_.push_back(finger);
    events_.push_back({finger, FingerEvent::Phase::Down, position});
}

void InputState::fingerMove(int finger, glm::vec2 position) {
    pointer_ = position;
    if (fingerHeld(finger))
        events_.push_back({finger, FingerEvent::Phase::Move, position});
}

void InputState::fingerUp(int finger, glm::vec2 position) {
    pointer_ = position;
    const auto it = std::find(held_.begin(), held_.end(), finger);
    if (it == held_.end())
        return;
    held_.erase(it);
    events_.push_back({finger, FingerEvent::Phase::Up, position});
}

void InputState::keyPressed(std::string name) {
    keys_.push_back(std::move(name));
}

bool InputState::fingerHeld(int finger) const {
    return std::find(held_.begin(), held_.end(), finger) != held_.end();
}

bool InputState::wasPressed(std::string_view key) const {
    // The match is exact, case included: "escape" does not find "Escape".
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace gc
