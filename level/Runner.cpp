/*
 * Moves its object along world z each frame, by a speed that acceleration raises until it reaches
 * 1.
 */
#include "level/Runner.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void Runner::onFrame() {
    // Tested before adding, so the last rise may end a little above 1.
    if (speed < 1)
        speed += acceleration * Time::frameTime();
    Transform& t = object().transform();
    t.setPosition(t.position() + glm::vec3(0, 0, speed));
}

void Runner::describe(ComponentRegistry& registry) {
    registry.describe<Runner>("Runner")
        .field("speed", &Runner::speed)
        .field("acceleration", &Runner::acceleration);
}

}  // namespace gc
