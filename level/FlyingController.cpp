#include "level/FlyingController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void FlyingController::onFrame() {
    if (!view)
        return;
    const ActionMap& actions = InputState::current().actions();
    const Transform& eye = view->transform();
    const glm::vec3 forward = eye.forward();
    const glm::vec3 right = eye.rotation() * glm::vec3(1, 0, 0);
    glm::vec3 move = forward * actions.axis(Axis::MoveY) + right * actions.axis(Axis::MoveX);
    if (glm::length(move) > 1)
        move = glm::normalize(move);
    Transform& self = object().transform();
    glm::vec3 to = self.position() + move * speed * Time::frameTime();
    to.y = std::max(to.y, groundHeight);
    self.setPosition(to);
    self.setEulerAngles({0, eye.eulerAngles().y, 0});
}

void FlyingController::describe(ComponentRegistry& registry) {
    registry.describe<FlyingController>("FlyingController")
        .field("view", &FlyingController::view)
        .field("speed", &FlyingController::speed)
        .field("groundHeight", &FlyingController::groundHeight);
}

}  // namespace gc
