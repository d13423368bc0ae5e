#include "level/enemyObjects.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void enemyObjects::DisableObjectsOnDeath() {
    for (auto* o : {&skullIcon, &healthForeground, &healthBackground})
        if (*o)
            (*o)->setActive(false);
}

void enemyObjects::describe(ComponentRegistry& registry) {
    registry.describe<enemyObjects>("enemyObjects")
        .field("skullIcon", &enemyObjects::skullIcon)
        .field("healthForeground", &enemyObjects::healthForeground)
        .field("healthBackground", &enemyObjects::healthBackground)
        .operation("DisableObjectsOnDeath", &enemyObjects::DisableObjectsOnDeath);
}

}  // namespace gc
