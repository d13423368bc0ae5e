#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// A radar blip on a scene object; hidden from the radar while isActive is false. An objective
// beyond the radar's range still shows, at its rim, pointing the way.
class MapMarker : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    bool isActive = true;
    bool objective = false;
};

}  // namespace gc
