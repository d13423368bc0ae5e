#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Smears the view of its camera's object while the component is enabled; the component's own
// enabled flag is the effect's switch.
class MotionBlur : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float amount = 0.5f;  // 0 none, 1 the most
};

}  // namespace gc
