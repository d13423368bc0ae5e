#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// A radar blip on a scene object; hidden from the radar while isActive is false.
class MapMarker : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    bool isActive = true;
};

}  // namespace gc
