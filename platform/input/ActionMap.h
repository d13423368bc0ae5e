#pragma once

#include <array>
#include <bitset>
#include <cstddef>

namespace gc {

class InputState;

// Values from -1 to 1 (throttle and brake from 0 to 1) that the hero, the vehicles and the
// camera read each frame.
enum class Axis { MoveX, MoveY, Throttle, Brake, Steer, LookX, LookY };
inline constexpr std::size_t kAxisCount = static_cast<std::size_t>(Axis::LookY) + 1;

// What the on-screen buttons and their keys ask for.
enum class Button { Jump, Attack, Rope, Fly, GetInOut, Descend };
inline constexpr std::size_t kButtonCount = static_cast<std::size_t>(Button::Descend) + 1;

// The game's actions over the keyboard, and what other controls (the on-screen joystick and
// buttons, a game controller) feed into them. Keys: W A S D or the arrows move, and as throttle,
// brake and steer when driving; Space jumps (and climbs in flight), C descends in flight, J or
// Ctrl attacks, R shoots the rope, F flies, E gets in and out, Z and X turn the view.
class ActionMap {
  public:
    explicit ActionMap(const InputState& keys) : keys_(keys) {}

    // The keys' value plus the fed one, held within the axis's range.
    float axis(Axis axis) const;
    // Went down this frame, by a key or a fed press.
    bool pressed(Button button) const;
    // Down now, by a key, a fed press of this frame, or a fed hold.
    bool held(Button button) const;

    // An on-screen joystick's value; it stays until fed again.
    void setAxis(Axis axis, float value) { fedAxes_[index(axis)] = value; }
    // A tap on an on-screen button: it reads as pressed in the next frame, the way a key
    // pressed between frames does.
    void press(Button button) { pendingPresses_[index(button)] = true; }
    // An on-screen button kept down: its going down reads as a press, as a tap's does.
    void setHeld(Button button, bool held);

    // A game controller's stick, beside the on-screen joystick's value; stays until fed again.
    void setPadAxis(Axis axis, float value) { padAxes_[index(axis)] = value; }
    // A controller's button, kept apart from the on-screen one so neither lets go of the other.
    void setPadHeld(Button button, bool held);
    // The controller is gone: its sticks centre and its buttons let go.
    void releasePad();

    void beginFrame();
    void reset();

  private:
    template <class E>
    static std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }

    void hold(std::bitset<kButtonCount>& holds, Button button, bool held);

    const InputState& keys_;
    std::array<float, kAxisCount> fedAxes_{};
    std::array<float, kAxisCount> padAxes_{};
    std::bitset<kButtonCount> padHolds_;
    std::bitset<kButtonCount> pendingPresses_;
    std::bitset<kButtonCount> presses_;
    std::bitset<kButtonCount> fedHolds_;
};

}  // namespace gc
