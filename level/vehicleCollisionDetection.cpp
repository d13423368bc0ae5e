#include "level/vehicleCollisionDetection.h"

#include "level/gameMgr.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/SphereCollider.h"

namespace gc {

void vehicleCollisionDetection::onTriggerEnter(SceneObject& other) {
    if (other.tag() != checkpoint)
        return;
    // Spent: it can't count again.
    if (auto* sphere = other.getComponent<SphereCollider>())
        sphere->setEnabled(false);
    if (auto* marker = other.getComponent<MapMarker>())
        marker->isActive = false;
    if (gameMgr::gm)
        gameMgr::gm->LevelObjectiveCompleted();
}

}  // namespace gc
