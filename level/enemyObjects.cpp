/*
 * Turns off an enemy's three markings in one call, which gameMgr::EnemyDied makes on the enemy
 * that died; the enemy object itself is not switched off here.
 */
#include "level/enemyObjects.h"

#include "platform/scene/ComponentRegistry.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void enemyObjects::DisableObjectsOnDeath() {
    setActive(skullIcon, false);
    setActive(healthForeground, false);
    setActive(healthBackground, false);
}

void enemyObjects::describe(ComponentRegistry& registry) {
    registry.describe<enemyObjects>("enemyObjects")
        .field("skullIcon", &enemyObjects::skullIcon)
        .field("healthForeground", &enemyObjects::healthForeground)
        .field("healthBackground", &enemyObjects::healthBackground)
        .operation("DisableObjectsOnDeath", &enemyObjects::DisableObjectsOnDeath);
}

}  // namespace gc
