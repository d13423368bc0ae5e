/*
 * Turns a trigger contact with a checkpoint into one completed objective. The handler first shuts
 * down the checkpoint's particles, collider and map marker, then tells the scene through
 * onCheckpoint and lastly the level through gameMgr. Contacts with another tag are ignored.
 */
#include "level/vehicleCollisionDetection.h"

#include "level/gameMgr.h"
#include "platform/media/ParticleEffect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void vehicleCollisionDetection::onTriggerEnter(SceneObject& other) {
    if (other.tag() != checkpoint)
        return;
    // Clears the particles already out as well as stopping new ones. With includeChildren at its
    // default of false, effects on child objects aren't included. This component, the collider and
    // the marker are each optional: a checkpoint without one still counts.
    if (auto* particles = other.getComponent<ParticleEffect>())
        particles->stop(includeChildren, /*clearParticles=*/true);
    // Spent: it can't count again.
    if (auto* sphere = other.getComponent<SphereCollider>())
        sphere->setEnabled(false);
    if (auto* marker = other.getComponent<MapMarker>())
        marker->isActive = false;
    // Comes after the collider is off, so listeners and gameMgr act on a checkpoint that is
    // already spent.
    onCheckpoint.invoke();
    if (gameMgr::gm)
        gameMgr::gm->LevelObjectiveCompleted();
}

void vehicleCollisionDetection::describe(ComponentRegistry& registry) {
    registry.describe<vehicleCollisionDetection>("vehicleCollisionDetection")
        .field("vehicleParticle", &vehicleCollisionDetection::vehicleParticle)
        .field("driverFigure", &vehicleCollisionDetection::driverFigure)
        .field("onCheckpoint", &vehicleCollisionDetection::onCheckpoint)
        .state("checkpoint", &vehicleCollisionDetection::checkpoint)
        .state("includeChildren", &vehicleCollisionDetection::includeChildren);
}

}  // namespace gc
