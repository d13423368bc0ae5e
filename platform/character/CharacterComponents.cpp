#include "platform/character/CharacterComponents.h"

#include "platform/character/HealthComponent.h"
#include "platform/character/MeleeManager.h"

namespace gc {

void describeCharacterComponents(ComponentRegistry& registry) {
    registry.describe<HealthComponent>("HealthComponent")
        .field("maxHealth", &HealthComponent::maxHealth)
        .field("currentHealth", &HealthComponent::currentHealth)
        .field("onDamage", &HealthComponent::onDamage)
        .field("onDeath", &HealthComponent::onDeath)
        .operation("TakeDamage", &HealthComponent::TakeDamage);
    registry.describe<MeleeManager>("MeleeManager")
        .field("defaultDamage", &MeleeManager::defaultDamage);
}

}  // namespace gc
