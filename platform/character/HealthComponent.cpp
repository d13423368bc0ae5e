#include "platform/character/HealthComponent.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace gc {

void HealthComponent::TakeDamage(float amount) {
    if (dead_ || amount <= 0)
        return;
    currentHealth = std::max(0.0f, currentHealth - amount);
    // What rests on the fighter, waiting for something to happen to it, is woken.
    for (const auto& c : object().components())
        c->wake();
    onDamage.invoke();
    if (currentHealth <= 0 && !dead_) {
        dead_ = true;
        onDeath.invoke();
    }
}

}  // namespace gc
