#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiDrawList.h"

namespace gc {

class Engine;

// The radar of each active map controller, as UI quads in the top-right corner under the pause
// button: a dark square for its range, the tracked object as a white dot in the middle facing
// up, and each blip where it lies around it, in its object's tag colour.
std::vector<UiDrawItem> radarDrawItems(const Engine& engine, glm::ivec2 viewport);

}  // namespace gc
