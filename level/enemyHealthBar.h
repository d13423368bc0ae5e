#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class Transform;

// An enemy's health bar: its x scale follows the enemy's share of health left.
class enemyHealthBar : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Transform* trs = nullptr;
    Ref<SceneObject> enemy;
    float enemyMaxHealth = 0;

    void EnemyHit();
    void emptyHealthBar();

  protected:
    void onFirstFrame() override;
};

}  // namespace gc
