#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace gc {

// Something a UI object shows in its rectangle. Only graphics that accept pointers are hit
// by the event system, and such a graphic hides what lies behind it from pointers.
class UiGraphic : public Component {
  public:
    glm::vec4 colour{1.0f};
    bool acceptsPointer = true;

    void setColour(glm::vec4 c) { colour = c; }
};

}  // namespace gc
