#pragma once

#include "platform/core/Component.h"

namespace gc {

// A radar blip on a scene object; hidden from the radar while isActive is false.
class MapMarker : public Component {
  public:
    bool isActive = true;
};

}  // namespace gc
