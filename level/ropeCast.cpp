#include "level/ropeCast.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "level/moveTowardsHero.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/media/Animator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Where the rope leaves the hand, in the rope parent's space, for each kind of shot.
constexpr glm::vec3 kFlyRopeAt{0.107f, 1.726f, 1.124f};
constexpr glm::vec3 kPullRopeAt{0.228f, 1.235f, 0.401f};
constexpr float kArrived = 0.001f;
constexpr const char* kFlyPose = "rope_fly_lumo";
constexpr const char* kPullPose = "rope_pull_lumo";

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 d = to - from;
    const float left = glm::length(d);
    return left <= step || left == 0 ? to : from + d / left * step;
}

// Turns `from` toward `to` by at most maxRadians; both unit vectors.
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f)
        return to;
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f)  // opposite: any axis across will do
        axis = std::abs(from.y) < 0.99f ? glm::cross(from, glm::vec3(0, 1, 0))
                                        : glm::cross(from, glm::vec3(1, 0, 0));
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * from);
}
}  // namespace

void ropeCast::onFirstFrame() {
    anim = object().getComponent<Animator>();
}

void ropeCast::pose(const char* name, bool on) {
    if (anim)
        anim->setBool(name, on);
}

void ropeCast::ShootRope() {
    Shoot();
}

RigidBody* ropeCast::heroBody() const {
    return hero ? hero->getComponent<RigidBody>() : nullptr;
}

void ropeCast::stretchRope(float length) {
    if (!rope)
        return;
    glm::vec3 scale = rope->transform().localScale();
    scale.z = length;
    rope->transform().setLocalScale(scale);
}

void ropeCast::Shoot() {
    if (!mainCam)
        return;
    const glm::vec3 origin = mainCam->position();
    const glm::vec3 direction = mainCam->forward();
    const int mask = ~layerToIgnore;
    const auto lengthFromHand = [&](const SceneObject& target) {
        const glm::vec3 start =
            ropeCreationStart ? ropeCreationStart->transform().position() : origin;
        return glm::length(target.transform().position() - start);
    };

    if (auto hit = PhysicsWorld::current().rayCast(origin, direction, range, mask);
        hit && hit->object && hit->object->tag() == Building) {
        pose(kFlyPose, true);
        distance = lengthFromHand(*hit->object);
        stretchRope(distance);
        if (rope) {
            rope->transform().setLocalPosition(kFlyRopeAt);
            rope->setActive(true);
        }
        if (RigidBody* body = heroBody()) {
            body->setKinematic(true);
            body->setUseGravity(false);
        }
        targetPOS = hit->point;
        canMove = true;
        for (const auto& b : gamePlayButtons)
            if (b)
                b->setActive(false);
    }

    if (auto hit = PhysicsWorld::current().rayCast(origin, direction, range, mask);
        hit && hit->object && hit->object->tag() == Vehicle) {
        distance = lengthFromHand(*hit->object);
        stretchRope(distance);
        if (rope) {
            rope->transform().setLocalPosition(kPullRopeAt);
            rope->setActive(true);
        }
        if (auto* pull = hit->object->getComponent<moveTowardsHero>())
            pull->canMove = true;
        targetPOS = hit->point;
        rotateTowardsTarget = true;
        pose(kPullPose, true);
        startSequence(stopRopePullAnimation());
    }
}

void ropeCast::onFrame() {
    if (InputState::current().actions().pressed(Button::Rope))
        Shoot();
    Transform& self = object().transform();
    if (canMove) {
        if (glm::length(self.position() - targetPOS) > kArrived)
            self.setPosition(
                moveTowards(self.position(), targetPOS, moveSpeed * Time::frameTime()));
        if (glm::length(self.position() - targetPOS) < kArrived) {
            // Arrived: the body falls again, but the buttons wait for a touch of the building.
            canMove = false;
            land();
        }
        stretchRope(glm::length(self.position() - targetPOS));
        turnTowardsTarget();
    }
    if (rotateTowardsTarget)
        turnTowardsTarget();
}

void ropeCast::land() {
    if (RigidBody* body = heroBody()) {
        body->setKinematic(false);
        body->setUseGravity(true);
    }
    levelOut();
    pose(kFlyPose, false);
    if (rope)
        rope->setActive(false);
}

void ropeCast::levelOut() {
    Transform& self = object().transform();
    glm::vec3 e = self.eulerAngles();
    e.x = 0;
    self.setEulerAngles(e);
}

void ropeCast::turnTowardsTarget() {
    Transform& self = object().transform();
    const glm::vec3 toTarget = targetPOS - self.position();
    if (glm::length(toTarget) < 1e-6f)
        return;
    self.lookAlong(
        rotateTowards(self.forward(), glm::normalize(toTarget), rotSpeed * Time::frameTime()));
}

void ropeCast::onCollisionEnter(SceneObject& other) {
    if (other.tag() == Building) {
        canMove = false;
        land();
        for (const auto& b : gamePlayButtons)
            if (b)
                b->setActive(true);
    }
    if (other.tag() == Vehicle) {
        endPullPose();
        if (RigidBody* body = heroBody()) {
            body->setAngularVelocity(glm::vec3(0));
            body->setVelocity(glm::vec3(0));
        }
    }
}

Sequence ropeCast::stopRopePullAnimation() {
    co_await waitSeconds(1);
    endPullPose();
}

void ropeCast::endPullPose() {
    if (rope)
        rope->setActive(false);
    pose(kPullPose, false);
    rotateTowardsTarget = false;
    levelOut();
}

void ropeCast::describe(ComponentRegistry& registry) {
    registry.describe<ropeCast>("ropeCast")
        .state("anim", &ropeCast::anim)
        .field("range", &ropeCast::range)
        .field("mainCam", &ropeCast::mainCam)
        .field("layerToIgnore", &ropeCast::layerToIgnore)
        .field("rope", &ropeCast::rope)
        .field("ropeCreationStart", &ropeCast::ropeCreationStart)
        .state("distance", &ropeCast::distance)
        .field("hero", &ropeCast::hero)
        .field("moveSpeed", &ropeCast::moveSpeed)
        .field("rotSpeed", &ropeCast::rotSpeed)
        .state("targetPOS", &ropeCast::targetPOS)
        .state("canMove", &ropeCast::canMove)
        .state("Building", &ropeCast::Building)
        .state("Vehicle", &ropeCast::Vehicle)
        .field("gamePlayButtons", &ropeCast::gamePlayButtons)
        .state("rotateTowardsTarget", &ropeCast::rotateTowardsTarget)
        .operation("ShootRope", &ropeCast::ShootRope);
}

}  // namespace gc
