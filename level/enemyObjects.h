#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// The markings over an enemy that go away when it dies.
class enemyObjects : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> skullIcon;
    Ref<SceneObject> healthForeground;
    Ref<SceneObject> healthBackground;

    void DisableObjectsOnDeath();
};

}  // namespace gc
