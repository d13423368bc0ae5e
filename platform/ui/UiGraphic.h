#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace gc {

template <class Owner>
class FieldsBuilder;

// Something a UI object shows in its rectangle. Only graphics that accept pointers are hit
// by the event system, and such a graphic hides what lies behind it from pointers.
class UiGraphic : public Component {
  public:
    // The fields every kind of graphic shares.
    static void describeFields(FieldsBuilder<UiGraphic>& fields);

    glm::vec4 colour{1.0f};
    bool acceptsPointer = true;

    void setColour(glm::vec4 c) { colour = c; }
};

}  // namespace gc
