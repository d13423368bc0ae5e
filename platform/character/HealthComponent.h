#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Event.h"

namespace gc {

class ComponentRegistry;

// Health of a fighter, hero or enemy. Damage raises the damage event each time it
// lands and the death event once, when health first reaches zero.
class HealthComponent : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    int maxHealth = 100;
    float currentHealth = 100;
    Event onDamage;
    Event onDeath;

    float health() const { return currentHealth; }
    void TakeDamage(float amount);

  private:
    bool dead_ = false;
};

}  // namespace gc
