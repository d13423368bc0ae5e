#include "platform/vehicles/VehicleCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void VehicleCamera::onFrame() {
    if (!target)
        return;
    const Transform& t = target->transform();
    glm::vec3 behind = t.rotation() * glm::vec3(0, 0, -1);
    behind.y = 0;
    behind = glm::length(behind) > 1e-4f ? glm::normalize(behind) : glm::vec3(0, 0, -1);
    const glm::vec3 wanted = t.position() + behind * distance + glm::vec3(0, height, 0);
    Transform& self = object().transform();
    if (snap_ || followSpeed <= 0) {
        self.setPosition(wanted);
    } else {
        // Frame time is scaled: the view holds still while the game is paused.
        const float catchUp = 1 - std::exp(-followSpeed * Time::frameTime());
        self.setPosition(glm::mix(self.position(), wanted, catchUp));
    }
    snap_ = false;
    const glm::vec3 look = t.position() - self.position();
    if (glm::length(look) > 1e-4f)
        self.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

void VehicleCamera::describe(ComponentRegistry& registry) {
    registry.describe<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("followSpeed", &VehicleCamera::followSpeed);
}

}  // namespace gc
