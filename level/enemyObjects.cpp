#include "level/enemyObjects.h"

#include "toolkit/SceneRefs.h"

namespace gc {

void enemyObjects::DisableObjectsOnDeath() {
    setActive(skullIcon, false);
    setActive(healthForeground, false);
    setActive(healthBackground, false);
}

}  // namespace gc
