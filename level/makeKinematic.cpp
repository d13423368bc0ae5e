/*
 * Starts a sequence on the first frame that waits three seconds and only then looks up the rigid
 * body and makes it kinematic, if there is one.
 */
#include "level/makeKinematic.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void makeKinematic::onFirstFrame() {
    startSequence(freezeAfterSettling());
}

Sequence makeKinematic::freezeAfterSettling() {
    co_await waitSeconds(3);
    if (auto* body = object().getComponent<RigidBody>())
        body->setKinematic(true);
}

void makeKinematic::describe(ComponentRegistry& registry) {
    registry.describe<makeKinematic>("makeKinematic");
}

}  // namespace gc
