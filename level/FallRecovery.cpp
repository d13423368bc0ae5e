/*
 * Remembers where the object last stood and puts it back there once it falls below lowestHeight.
 * After each physics step it rests, and the callback given to ownPlacement_ is what wakes it.
 */
#include "level/FallRecovery.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
constexpr float kLift = 0.5f;  // the ray starts this far above the origin, inside the object
}  // namespace

FallRecovery::FallRecovery() : ownPlacement_([this] { wake(); }) {}

// The starting place counts as safe unchecked, so there is somewhere to return to before the first
// landing.
void FallRecovery::onFirstFrame() {
    safePlace = object().transform().position();
    safeHeading_ = object().transform().eulerAngles().y;
}

void FallRecovery::onPhysicsStep() {
    const Transform& t = object().transform();
    // In mid-air above the limit neither branch runs, and the last safe place stands.
    if (t.position().y < lowestHeight)
        putBack();
    else if (standing()) {
        safePlace = t.position();
        safeHeading_ = t.eulerAngles().y;
    }
    ownPlacement_.watch(object().transform());
    rest();
}

void FallRecovery::onDisable() {
    ownPlacement_.stop();
}

// The ray begins kLift above the origin, so the same length is added to its reach: a standingReach
// of 0.2 casts 0.7 and ends 0.2 below the origin.
bool FallRecovery::standing() const {
    const glm::vec3 from = object().transform().position() + glm::vec3(0, kLift, 0);
    return PhysicsWorld::current()
        .rayCast(from, glm::vec3(0, -1, 0), kLift + standingReach, kAllLayers, &object())
        .has_value();
}

void FallRecovery::putBack() {
    RigidBody* body = body_.of(object());
    if (body && body->isKinematic())
        body->jumpWithObject();
    else if (body) {
        // Otherwise the body would keep its falling speed after the move.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    Transform& t = object().transform();
    t.setPosition(safePlace);
    // Only the heading is kept, so the object comes back upright.
    t.setEulerAngles({0, safeHeading_, 0});
    ++putBacks;
    onPutBack.invoke();
}

void FallRecovery::describe(ComponentRegistry& registry) {
    registry.describe<FallRecovery>("FallRecovery")
        .field("lowestHeight", &FallRecovery::lowestHeight)
        .field("standingReach", &FallRecovery::standingReach)
        .field("onPutBack", &FallRecovery::onPutBack)
        .state("safePlace", &FallRecovery::safePlace)
        .state("putBacks", &FallRecovery::putBacks);
}

}  // namespace gc
