#include "toolkit/Turntable.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void Turntable::describe(ComponentRegistry& registry) {
    registry.describe<Turntable>("Turntable")
        .field("degreesPerSecond", &Turntable::degreesPerSecond);
}

void Turntable::onFrame() {
    Transform& t = object().transform();
    glm::vec3 turn = t.localEulerAngles();
    // Kept within a turn, so that hours on show lose no precision.
    turn.y = std::fmod(turn.y + degreesPerSecond * Time::frameTime(), 360.0f);
    t.setLocalEulerAngles(turn);
}

}  // namespace gc
