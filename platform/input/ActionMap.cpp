#include "platform/input/ActionMap.h"

#include <algorithm>
#include <initializer_list>

#include "platform/input/InputState.h"

namespace gc {

namespace {

using KeySet = std::bitset<kKeyCount>;

KeySet keys(std::initializer_list<Key> list) {
    KeySet set;
    for (Key k : list)
        set.set(static_cast<std::size_t>(k));
    return set;
}

// Sets rather than lists, so that an action asks its keys in one go.
struct AxisKeys {
    KeySet positive;
    KeySet negative;
    float lowest;
};

// In the order of Axis.
const AxisKeys kAxes[kAxisCount] = {
    {keys({Key::D, Key::Right}), keys({Key::A, Key::Left}), -1},  // move x
    {keys({Key::W, Key::Up}), keys({Key::S, Key::Down}), -1},     // move y
    {keys({Key::W, Key::Up}), {}, 0},                             // throttle
    {keys({Key::S, Key::Down}), {}, 0},                           // brake
    {keys({Key::D, Key::Right}), keys({Key::A, Key::Left}), -1},  // steer
    {keys({Key::X}), keys({Key::Z}), -1},                         // look x
    {{}, {}, -1},                                                 // look y: the drag only
};

// In the order of Button.
const KeySet kButtons[kButtonCount] = {
    keys({Key::Space}),         // jump
    keys({Key::J, Key::Ctrl}),  // attack
    keys({Key::R}),             // rope
    keys({Key::F}),             // fly
    keys({Key::E}),             // get in or out
    keys({Key::C}),             // descend
};

}  // namespace

float ActionMap::axis(Axis axis) const {
    const AxisKeys& a = kAxes[index(axis)];
    float value = fedAxes_[index(axis)] + padAxes_[index(axis)];
    if (keys_.anyKeyHeld(a.positive))
        value += 1;
    if (keys_.anyKeyHeld(a.negative))
        value -= 1;
    return std::clamp(value, a.lowest, 1.0f);
}

bool ActionMap::pressed(Button button) const {
    return presses_[index(button)] || keys_.anyKeyWentDown(kButtons[index(button)]);
}

bool ActionMap::held(Button button) const {
    return presses_[index(button)] || fedHolds_[index(button)] || padHolds_[index(button)] ||
           keys_.anyKeyHeld(kButtons[index(button)]);
}

void ActionMap::setHeld(Button button, bool held) {
    hold(fedHolds_, button, held);
}

void ActionMap::setPadHeld(Button button, bool held) {
    hold(padHolds_, button, held);
}

void ActionMap::releasePad() {
    padAxes_.fill(0);
    padHolds_.reset();
}

void ActionMap::hold(std::bitset<kButtonCount>& holds, Button button, bool held) {
    if (held && !holds[index(button)])
        press(button);
    holds[index(button)] = held;
}

void ActionMap::beginFrame() {
    presses_ = pendingPresses_;
    pendingPresses_.reset();
}

void ActionMap::reset() {
    fedAxes_.fill(0);
    pendingPresses_.reset();
    presses_.reset();
    fedHolds_.reset();
    releasePad();
}

}  // namespace gc
