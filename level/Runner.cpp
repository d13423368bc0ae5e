#include "level/Runner.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace gc {

void Runner::onFrame() {
    if (speed < 1)
        speed += acceleration * Time::frameTime();
    Transform& t = object().transform();
    t.setPosition(t.position() + glm::vec3(0, 0, speed));
}

}  // namespace gc
