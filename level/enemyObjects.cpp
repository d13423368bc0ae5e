#include "level/enemyObjects.h"

namespace gc {

void enemyObjects::DisableObjectsOnDeath() {
    for (auto* o : {&skullIcon, &healthForeground, &healthBackground})
        if (*o)
            (*o)->setActive(false);
}

}  // namespace gc
