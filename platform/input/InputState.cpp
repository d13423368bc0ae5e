/*
 * Turns key, touch and focus events into lasting state (what is held, where the pointer is) and
 * edges that last one frame. beginFrame() has to run before a frame's events are fed, since it
 * drops the earlier edges and makes the action map's pending presses current. Key events check the
 * held state first, so a repeated down or a stray up makes no edge. The two take calls mark an
 * edge as used without clearing it, so plain queries still see it.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace gc {

InputState& InputState::current() {
    static InputState state;
    return state;
}

void InputState::reset() {
    held_.reset();
    wentDown_.reset();
    wentUp_.reset();
    taken_.reset();
    focusLossTaken_ = false;
    touches_.clear();
    heldTouches_.clear();
    pointer_ = glm::vec2(0.0f);
    drag_ = glm::vec2(0.0f);
    screen_ = kVirtualScreen;
    dpi_ = kVirtualDpi;
    quitRequested_ = false;
    focusLost_ = false;
    actions_.reset();
}

void InputState::beginFrame() {
    wentDown_.reset();
    wentUp_.reset();
    taken_.reset();
    touches_.clear();
    drag_ = glm::vec2(0.0f);
    focusLost_ = false;
    focusLossTaken_ = false;
    actions_.beginFrame();
}

bool InputState::takePress(Key key) {
    if (!wentDown_[index(key)] || taken_[index(key)])
        return false;
    taken_[index(key)] = true;
    return true;
}

bool InputState::takeFocusLost() {
    if (!focusLost_ || focusLossTaken_)
        return false;
    focusLossTaken_ = true;
    return true;
}

// keyUp() ignores keys that are not held, so only held ones get an up edge. Held fingers are left
// as they are.
void InputState::loseFocus() {
    focusLost_ = true;
    for (std::size_t k = 0; k < kKeyCount; ++k)
        keyUp(static_cast<Key>(k));
}

void InputState::keyDown(Key key) {
    // A key held down repeats on some keyboards: one press.
    if (held_[index(key)])
        return;
    held_[index(key)] = true;
    wentDown_[index(key)] = true;
}

// The down edge stays set, so a key tapped within one frame reads as both gone down and gone up,
// though no longer held.
void InputState::keyUp(Key key) {
    if (!held_[index(key)])
        return;
    held_[index(key)] = false;
    wentUp_[index(key)] = true;
}

// The pointer leads into heldTouches_, so adding or erasing a finger makes it invalid.
InputState::HeldTouch* InputState::findHeld(int id) {
    const auto it = std::find_if(heldTouches_.begin(), heldTouches_.end(),
                                 [id](const HeldTouch& t) { return t.id == id; });
    return it == heldTouches_.end() ? nullptr : &*it;
}

void InputState::touchDown(int id, glm::vec2 position) {
    pointer_ = position;
    // A second down without an up (focus lost mid-press) must not hold the finger twice.
    if (HeldTouch* held = findHeld(id))
        held->position = position;
    else
        heldTouches_.push_back({id, position});
    touches_.push_back({id, TouchPhase::Began, position});
}

void InputState::touchMove(int id, glm::vec2 position) {
    pointer_ = position;  // a hovering mouse moves the pointer too
    HeldTouch* held = findHeld(id);
    if (!held)
        return;
    // Steps add up over the frame: x going 10, 14, 20 gives 4 + 6 = 10. The old position is needed
    // here, so it is overwritten only afterwards.
    if (id == 0)
        drag_ += position - held->position;
    held->position = position;
    touches_.push_back({id, TouchPhase::Moved, position});
}

void InputState::touchUp(int id, glm::vec2 position) {
    pointer_ = position;
    HeldTouch* held = findHeld(id);
    if (!held)
        return;
    if (id == 0)
        drag_ += position - held->position;
    // Erased only after the drag has been read through held, which is dead from here on.
    std::erase_if(heldTouches_, [id](const HeldTouch& t) { return t.id == id; });
    touches_.push_back({id, TouchPhase::Ended, position});
}

bool InputState::touchHeld(int id) const {
    return std::any_of(heldTouches_.begin(), heldTouches_.end(),
                       [id](const HeldTouch& t) { return t.id == id; });
}

std::vector<int> InputState::heldTouches() const {
    std::vector<int> ids;
    for (const HeldTouch& t : heldTouches_)
        ids.push_back(t.id);
    return ids;
}

std::vector<glm::vec2> InputState::heldTouchPositions() const {
    std::vector<glm::vec2> positions;
    for (const HeldTouch& t : heldTouches_)
        positions.push_back(t.position);
    return positions;
}

}  // namespace gc
