#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiDrawList.h"

namespace gc {

// What the ads SDK puts over the game, as UI quads and text above everything else: its
// visible banners where and as big as they were placed, and a full-screen ad that covers
// the screen, with its close control where the control takes taps.
std::vector<UiDrawItem> adDrawItems(glm::ivec2 viewport);

}  // namespace gc
