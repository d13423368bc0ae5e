/*
 * Lists the damage of an unarmed hit as this component's one described field.
 */
#include "platform/character/MeleeManager.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void MeleeManager::describe(ComponentRegistry& registry) {
    registry.describe<MeleeManager>("MeleeManager")
        .field("defaultDamage", &MeleeManager::defaultDamage);
}

}  // namespace gc
