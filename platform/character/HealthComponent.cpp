/*
 * Takes damage off a health value held at zero or above, and invokes the damage and death events
 * as it falls.
 */
#include "platform/character/HealthComponent.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void HealthComponent::TakeDamage(float amount) {
    if (dead_ || amount <= 0)
        return;
    currentHealth = std::max(0.0f, currentHealth - amount);
    onDamage.invoke();
    // A damage listener may call TakeDamage again and finish the kill; the second check keeps
    // onDeath from being invoked twice.
    if (currentHealth <= 0 && !dead_) {
        dead_ = true;
        onDeath.invoke();
    }
}

void HealthComponent::describe(ComponentRegistry& registry) {
    registry.describe<HealthComponent>("HealthComponent")
        .field("maxHealth", &HealthComponent::maxHealth)
        .field("currentHealth", &HealthComponent::currentHealth)
        .field("onDamage", &HealthComponent::onDamage)
        .field("onDeath", &HealthComponent::onDeath)
        .operation("TakeDamage", &HealthComponent::TakeDamage);
}

}  // namespace gc
