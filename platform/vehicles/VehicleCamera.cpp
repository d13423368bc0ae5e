/*
 * Each frame with a target, works out a spot behind and above it, eases following_ toward that
 * spot, lets the boom bring the view in, then turns the object to face the target. following_
 * holds the eased spot before the boom is applied, so the easing carries on from there once the
 * way clears. onEnable makes the next followed frame start in place.
 */
#include "platform/vehicles/VehicleCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void VehicleCamera::onEnable() {
    snap_ = true;
    boom_.snap();
}

void VehicleCamera::onFrame() {
    // snap_ stays set while there is no target, so the first frame that has one still jumps into
    // place.
    if (!target)
        return;
    const Transform& t = target->transform();
    glm::vec3 behind = t.rotation() * glm::vec3(0, 0, -1);
    behind.y = 0;
    // A target pointing straight up or down leaves no flat direction, so world -z stands in and
    // nothing is divided by zero.
    behind = glm::length(behind) > 1e-4f ? glm::normalize(behind) : glm::vec3(0, 0, -1);
    const glm::vec3 wanted = t.position() + behind * distance + glm::vec3(0, height, 0);
    const float dt = Time::frameTime();
    // At followSpeed 4, a 0.25 s frame covers 1 - exp(-1), about 0.63 of the remaining way.
    if (snap_ || followSpeed <= 0) {
        following_ = wanted;
    } else {
        // Frame time is scaled: the view holds still while the game is paused.
        following_ = glm::mix(following_, wanted, 1 - std::exp(-followSpeed * dt));
    }
    snap_ = false;
    const glm::vec3 lookAt = t.position() + glm::vec3(0, lookHeight, 0);
    Transform& self = object().transform();
    self.setPosition(boom_.hold(lookAt, following_, target.get(), dt,
                                {clearance, easeOutSpeed, ~ignoredLayers}));
    const glm::vec3 look = lookAt - self.position();
    if (glm::length(look) > 1e-4f)
        self.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

void VehicleCamera::describe(ComponentRegistry& registry) {
    registry.describe<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("followSpeed", &VehicleCamera::followSpeed)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("clearance", &VehicleCamera::clearance)
        .field("easeOutSpeed", &VehicleCamera::easeOutSpeed)
        .field("ignoredLayers", &VehicleCamera::ignoredLayers);
}

}  // namespace gc
