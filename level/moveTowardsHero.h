#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class RigidBody;

// A vehicle the rope has hit travels to the hero, tumbling, until it is close.
class moveTowardsHero : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> Hero;
    float speed = 20;
    float upTorque = 0;
    float forwardTorque = 0;
    Ref<RigidBody> rb;
    bool canMove = false;

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace gc
