#include "platform/character/HealthComponent.h"

#include <algorithm>

namespace gc {

void HealthComponent::TakeDamage(float amount) {
    if (dead_ || amount <= 0)
        return;
    currentHealth = std::max(0.0f, currentHealth - amount);
    onDamage.invoke();
    if (currentHealth <= 0 && !dead_) {
        dead_ = true;
        onDeath.invoke();
    }
}

}  // namespace gc
