#include "level/Beacon.h"

#include "platform/media/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void Beacon::onFrame() {
    SceneObject* target = objective ? objective.get() : object().parent();
    const SphereCollider* trigger = target ? target->getComponent<SphereCollider>() : nullptr;
    const bool live = trigger && trigger->enabled();
    for (const auto& component : object().components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component.get()))
            mesh->setEnabled(live);
}

void Beacon::describe(ComponentRegistry& registry) {
    registry.describe<Beacon>("Beacon").field("objective", &Beacon::objective);
}

}  // namespace gc
