#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

union SDL_Event;

namespace gc {

// Turns the window's events into `InputState`: keys, the left mouse button as finger 0, each
// touch-screen finger as a finger of its own (1 and up, an id free again once its finger
// lifts), and a game controller's sticks and buttons as the game's actions.
class SdlInput {
  public:
    // Records one event. `pixelScale` turns window coordinates into drawable pixels (above 1
    // on high-density screens); positions are flipped to count from the bottom, using input's
    // screen size. Events that mean nothing to the game are ignored.
    void record(const SDL_Event& event, glm::vec2 pixelScale, InputState& input);

    // While it says so, something over the whole screen (a full-screen ad) has the player: as
    // the game takes no taps then, it hears no keys and no controller either, only the
    // window's own F11 and F12; what was held when it came is let go.
    std::function<bool()> screenCovered;
    // Once a frame before its events: lets go of what was held when a cover came.
    void takeCover(InputState& input);

  private:
    void recordFinger(const SDL_Event& event, InputState& input);
    // The game id of a finger going down: its own if it is already down, else a free one.
    int claimFingerId(std::int64_t finger);

    // The touch-screen fingers down, by the slot their game id is one above.
    std::vector<std::optional<std::int64_t>> fingers_;
    bool covered_ = false;  // as of this frame
};

// The game's key for a window key code (left and right modifiers alike), if it names one.
std::optional<Key> keyFromKeycode(int keycode);

}  // namespace gc
