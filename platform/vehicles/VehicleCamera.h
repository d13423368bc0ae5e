#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Keeps its object behind and above the target, looking at it, and eases after it as the
// target turns. Its object's +z is the direction it looks.
class VehicleCamera : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float distance = 7;
    float height = 2.5f;
    float followSpeed = 4;  // how quickly it catches up, per second; 0 keeps it exactly there

  protected:
    void onEnable() override { snap_ = true; }
    void onFrame() override;

  private:
    bool snap_ = true;  // the first frame of a new follow starts in place
};

}  // namespace gc
