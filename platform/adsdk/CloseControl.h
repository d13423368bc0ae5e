#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/input/InputState.h"

namespace gc {

// The close control of a full-screen ad: a square in the screen's top-right corner that a
// tap closes the ad with, a finger going down and lifting on it.
class CloseControl {
  public:
    // x, y, width, height in pixels from the bottom-left of a screen of that size.
    static glm::vec4 area(glm::vec2 screen);
    static bool contains(glm::vec2 screen, glm::vec2 point);

    // A frame's touches, in order, while an ad may cover the screen.
    void handle(const std::vector<Touch>& touches, glm::vec2 screen);

  private:
    std::optional<int> finger_;  // the finger that went down on the control
};

}  // namespace gc
