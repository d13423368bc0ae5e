#pragma once

#include <glm/vec2.hpp>

#include "platform/window/InputState.h"

union SDL_Event;

namespace gc {

// Records one window event into `input`. `pixelScale` turns window coordinates into drawable
// pixels (above 1 on high-density screens). Events that mean nothing to the game are ignored.
void recordEvent(const SDL_Event& event, glm::vec2 pixelScale, InputState& input);

}  // namespace gc
