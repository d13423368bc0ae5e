/*
 * Brings the object in a straight line to the hero once canMove is set from outside, as ropeCast
 * does for a vehicle it hits. The position is set directly, while the body only receives the spin.
 */
#include "level/moveTowardsHero.h"

#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
constexpr float kCloseEnough = 3;
}  // namespace

void moveTowardsHero::onFirstFrame() {
    rb = object().getComponent<RigidBody>();
}

void moveTowardsHero::onFrame() {
    if (!canMove || !Hero)
        return;
    Transform& self = object().transform();
    const glm::vec3 target = Hero->transform().position();
    const glm::vec3 d = target - self.position();
    const float step = speed * Time::frameTime();
    // A step that would reach or pass the hero ends exactly on him, which also keeps normalize
    // away from a zero vector. At speed 20 a 0.05 s frame moves 1 unit.
    self.setPosition(glm::length(d) <= step ? target : self.position() + glm::normalize(d) * step);
    // Torques go on once a frame, not per second: they are what makes the pull tumble.
    if (rb) {
        rb->addRelativeTorque(glm::vec3(0, upTorque, 0));
        rb->addRelativeTorque(glm::vec3(0, 0, forwardTorque));
    }
    // Measured again after the move, so the frame that comes within 3 units is also the one that
    // stops.
    if (glm::length(target - self.position()) <= kCloseEnough) {
        canMove = false;
        if (rb)
            rb->setVelocity(glm::vec3(0));
    }
}

void moveTowardsHero::describe(ComponentRegistry& registry) {
    registry.describe<moveTowardsHero>("moveTowardsHero")
        .field("Hero", &moveTowardsHero::Hero)
        .field("speed", &moveTowardsHero::speed)
        .field("upTorque", &moveTowardsHero::upTorque)
        .field("forwardTorque", &moveTowardsHero::forwardTorque)
        .state("rb", &moveTowardsHero::rb)
        .state("canMove", &moveTowardsHero::canMove);
}

}  // namespace gc
