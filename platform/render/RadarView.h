#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiDrawList.h"

namespace gc {

class Engine;

// The radar of each active map controller, as UI quads in the top-right corner under the pause
// button, sized in the units of the scene's canvas so it keeps its place on every screen: a
// round dark disc for its range with "N" on its rim where north lies, each blip where it lies
// around the middle in its object's tag colour, an arrowhead on the rim for each objective
// beyond range, pointing its way, and the tracked object in the middle as a white arrowhead
// facing as it faces.
std::vector<UiDrawItem> radarDrawItems(const Engine& engine, glm::ivec2 viewport);

}  // namespace gc
