/*
 * Shows or hides the object's own meshes each frame to match whether its parent's sphere collider
 * is enabled.
 */
#include "level/Beacon.h"

#include "platform/core/SceneObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void Beacon::onFrame() {
    const SceneObject* objective = object().parent();
    const SphereCollider* trigger = objective ? objective->getComponent<SphereCollider>() : nullptr;
    // Without a parent, or a collider on it, the meshes are hidden.
    const bool live = trigger && trigger->enabled();
    for (const auto& component : object().components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component.get()))
            mesh->setEnabled(live);
}

void Beacon::describe(ComponentRegistry& registry) {
    registry.describe<Beacon>("Beacon");
}

}  // namespace gc
