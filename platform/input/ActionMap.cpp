#include "platform/input/ActionMap.h"

#include <algorithm>
#include <initializer_list>

#include "platform/input/InputState.h"

namespace gc {

namespace {

struct AxisKeys {
    std::initializer_list<Key> positive;
    std::initializer_list<Key> negative;
    float lowest;
};

// In the order of Axis.
const AxisKeys kAxes[kAxisCount] = {
    {{Key::D, Key::Right}, {Key::A, Key::Left}, -1},  // move x
    {{Key::W, Key::Up}, {Key::S, Key::Down}, -1},     // move y
    {{Key::W, Key::Up}, {}, 0},                       // throttle
    {{Key::S, Key::Down}, {}, 0},                     // brake
    {{Key::D, Key::Right}, {Key::A, Key::Left}, -1},  // steer
    {{Key::X}, {Key::Z}, -1},                         // look x
    {{}, {}, -1},                                     // look y: the drag only
};

using ButtonKeys = std::initializer_list<Key>;

// In the order of Button.
const ButtonKeys kButtons[kButtonCount] = {
    {Key::Space},         // jump
    {Key::J, Key::Ctrl},  // attack
    {Key::R},             // rope
    {Key::F},             // fly
    {Key::E},             // get in or out
};

bool anyHeld(const InputState& keys, std::initializer_list<Key> list) {
    return std::any_of(list.begin(), list.end(), [&](Key k) { return keys.keyHeld(k); });
}

bool anyWentDown(const InputState& keys, std::initializer_list<Key> list) {
    return std::any_of(list.begin(), list.end(), [&](Key k) { return keys.keyWentDown(k); });
}

}  // namespace

float ActionMap::axis(Axis axis) const {
    const AxisKeys& a = kAxes[index(axis)];
    float value = fedAxes_[index(axis)] + padAxes_[index(axis)];
    if (anyHeld(keys_, a.positive))
        value += 1;
    if (anyHeld(keys_, a.negative))
        value -= 1;
    return std::clamp(value, a.lowest, 1.0f);
}

bool ActionMap::pressed(Button button) const {
    return presses_[index(button)] || anyWentDown(keys_, kButtons[index(button)]);
}

bool ActionMap::held(Button button) const {
    return presses_[index(button)] || fedHolds_[index(button)] || padHolds_[index(button)] ||
           anyHeld(keys_, kButtons[index(button)]);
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
