#include "platform/vehicles/TrafficCar.h"

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Further than this from where the traffic put it, someone else moved it.
constexpr float kMovedBy = 1e-3f;
// Standing this many steps once moved, it has been let go (a pull moves it every frame, and
// a slow frame can hold a few steps).
constexpr int kLeftAfterSteps = 10;
constexpr float kSameWay = 1 - 1e-6f;
}  // namespace

void TrafficCar::onFirstFrame() {
    body_ = object().getComponent<RigidBody>();
    bodied_ = body_ && body_->enabled();
}

void TrafficCar::drive(const glm::vec3& at, const glm::vec3& heading, float newSpeed) {
    Transform& t = object().transform();
    t.setPosition(at);
    // Along a straight lane it faces the same way step after step: no turn to redo.
    if (glm::length(heading) > 1e-4f && glm::dot(glm::normalize(heading), heading_) < kSameWay) {
        heading_ = glm::normalize(heading);
        t.lookAlong(heading_);
    }
    notePlaced(at);
    speed = newSpeed;
}

void TrafficCar::notePlaced(const glm::vec3& at) {
    placed_ = at;
    placedChange_ = object().transform().lastWorldChange();
}

bool TrafficCar::standsWherePut() const {
    return object().transform().lastWorldChange() == placedChange_;
}

void TrafficCar::setBodied(bool bodied) {
    if (bodied == bodied_ || !body_)
        return;
    bodied_ = bodied;
    // Colliders first on, last off: a collider left without its body would stand as a fixed one.
    if (bodied) {
        setCollidersEnabled(true);
        body_->setEnabled(true);
    } else {
        body_->setEnabled(false);
        setCollidersEnabled(false);
    }
}

void TrafficCar::setCollidersEnabled(bool enabled) {
    for (const auto& c : object().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()))
            collider->setEnabled(enabled);
}

bool TrafficCar::movedByOthers() const {
    return !standsWherePut() && glm::length(object().transform().position() - placed_) > kMovedBy;
}

void TrafficCar::release() {
    const glm::vec3 at = object().transform().position();
    if (!loose) {
        setBodied(true);
        loose = true;
        notePlaced(at);
        stillSteps_ = 0;
        return;
    }
    RigidBody* body = body_.get();
    resting = body && !body->isKinematic() && body->sleeping();
    if (!body || !body->isKinematic())
        return;
    if (movedByOthers()) {
        notePlaced(at);
        stillSteps_ = 0;
    } else if (++stillSteps_ >= kLeftAfterSteps) {
        // Whatever moved it has let go: it falls and rolls as any body does.
        body->setKinematic(false);
    }
}

void TrafficCar::takeBack() {
    loose = false;
    resting = false;
    heading_ = glm::vec3(0);  // turned by whatever moved it: the next drive turns it back
    speed = 0;
    if (RigidBody* body = body_.get()) {
        body->setKinematic(true);
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
    setBodied(false);
}

void TrafficCar::onCollisionEnter(SceneObject& other) {
    const RigidBody* hitBy = other.getComponent<RigidBody>();
    RigidBody* body = body_.get();
    if (!hitBy || hitBy->isKinematic() || !body || !body->isKinematic())
        return;
    // Run into: from now on it goes where the blow sends it.
    const float was = loose ? 0 : speed;
    release();
    body->setKinematic(false);
    body->setVelocity(heading_ * was);
}

void TrafficCar::describe(ComponentRegistry& registry) {
    registry.describe<TrafficCar>("TrafficCar")
        .state("speed", &TrafficCar::speed)
        .state("loose", &TrafficCar::loose)
        .state("resting", &TrafficCar::resting)
        .state("bodied", &TrafficCar::bodied_);
}

}  // namespace gc
