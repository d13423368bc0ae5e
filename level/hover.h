#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;
class RigidBody;

// Pushes its rigid body upward every physics step, so that it floats or rises.
class hover : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float speed = 0;
    Ref<RigidBody> rb;

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

}  // namespace gc
