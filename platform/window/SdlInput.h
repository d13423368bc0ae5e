#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

union SDL_Event;

namespace gc {

// Records one window event into `input`. `pixelScale` turns window coordinates into drawable
// pixels (above 1 on high-density screens); positions are flipped to count from the bottom,
// using input's screen height. Events that mean nothing to the game are ignored.
void recordEvent(const SDL_Event& event, glm::vec2 pixelScale, InputState& input);

// The game's key for a window key code (left and right modifiers alike), if it names one.
std::optional<Key> keyFromKeycode(int keycode);

}  // namespace gc
