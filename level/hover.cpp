/*
 * Applies speed as a force along +Y on each physics step, to the body found on the first frame;
 * without a body nothing happens.
 */
#include "level/hover.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void hover::onFirstFrame() {
    rb = object().getComponent<RigidBody>();
}

void hover::onPhysicsStep() {
    if (rb)
        rb->addForce(glm::vec3(0, speed, 0));
}

void hover::describe(ComponentRegistry& registry) {
    registry.describe<hover>("hover").field("speed", &hover::speed).state("rb", &hover::rb);
}

}  // namespace gc
