#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

// The radar: centred on the tracked object, it shows the markers around it.
class MapController : public Component {
  public:
    Ref<SceneObject> target;
    float range = 150;
};

}  // namespace gc
