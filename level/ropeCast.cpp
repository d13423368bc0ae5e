/*
 * Casts a ray along the camera's view and acts on the tag of what it meets. For a building it
 * makes the hero's body kinematic and sets canMove, so that onFrame flies the object to the struck
 * point until it arrives or touches a building; land then hands the body back to physics. For a
 * vehicle it switches on that vehicle's moveTowardsHero, while this component turns the hero and
 * keeps the rope's end on it until a touch or a one-second sequence ends the pull. targetPOS,
 * canMove and rotateTowardsTarget carry the state from Shoot to onFrame.
 */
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
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
// Where the rope leaves the hand, in the rope parent's space, for each kind of shot.
constexpr glm::vec3 kFlyRopeAt{0.107f, 1.726f, 1.124f};
constexpr glm::vec3 kPullRopeAt{0.228f, 1.235f, 0.401f};
constexpr float kArrived = 0.001f;
constexpr const char* kFlyPose = "rope_fly_lumo";
constexpr const char* kPullPose = "rope_pull_lumo";
// A wall struck this near its top is climbed: the hero stands on the roof's edge.
constexpr float kClimbReach = 2.5f;
constexpr float kOnToRoof = 0.6f;        // how far in from the edge it stands
constexpr float kWallClearance = 0.45f;  // the hero's radius and a little
constexpr float kUpright = 0.7f;         // a surface facing up at least this much is stood on

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 d = to - from;
    const float left = glm::length(d);
    // At 30 units a second a 0.02 s frame steps 0.6; with 0.5 left the result is `to` itself, so a
    // flight can't overshoot.
    return left <= step || left == 0 ? to : from + d / left * step;
}

// Turns `from` toward `to` by at most maxRadians; both unit vectors.
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp.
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

// Registered as an operation in describe, and takes the same shot as the rope button does in
// onFrame.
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

// layerToIgnore is a bit mask of layers to skip; inverted, a value of 0 leaves every layer in the
// cast. Callers check mainCam first.
std::optional<RayHit> ropeCast::castAlongView() const {
    return PhysicsWorld::current().rayCast(mainCam->position(), mainCam->forward(), range,
                                           ~layerToIgnore);
}

ropeCast::Aim ropeCast::aim() {
    if (!mainCam)
        return Aim::Nothing;
    PhysicsWorld& world = PhysicsWorld::current();
    // The last answer is reused only while the camera's transform, the range, the mask and the
    // world along the last ray are all unchanged.
    const AimAsked asked{mainCam->object().transform().lastWorldChange(), range, layerToIgnore};
    if (aimAsked_ == asked && world.unchangedAlong(aimWay_))
        return aim_;
    aimAsked_ = asked;
    const std::optional<RayHit> hit = castAlongView();
    // The watched way ends at the hit, since a change behind it can't alter what the ray meets
    // first.
    aimWay_ = world.wayOf(mainCam->position(), mainCam->forward(), hit ? hit->distance : range, 0,
                          ~layerToIgnore, nullptr);
    const SceneObject* met = hit ? hit->object : nullptr;
    aim_ = !met                     ? Aim::Nothing
           : met->tag() == Building ? Aim::Building
           : met->tag() == Vehicle  ? Aim::Vehicle
                                    : Aim::Nothing;
    return aim_;
}

void ropeCast::Shoot() {
    if (!mainCam)
        return;
    const auto lengthFromHand = [&](const SceneObject& target) {
        const glm::vec3 start =
            ropeCreationStart ? ropeCreationStart->transform().position() : mainCam->position();
        return glm::length(target.transform().position() - start);
    };
    bool took = false;

    if (auto hit = castAlongView(); hit && hit->object && hit->object->tag() == Building) {
        took = true;
        pose(kFlyPose, true);
        distance = lengthFromHand(*hit->object);
        stretchRope(distance);
        if (rope) {
            rope->transform().setLocalPosition(kFlyRopeAt);
            rope->setActive(true);
        }
        // Kinematic and without gravity, the body doesn't work against the positions onFrame sets
        // during the flight. land undoes both.
        if (RigidBody* body = heroBody()) {
            body->setKinematic(true);
            body->setUseGravity(false);
        }
        targetPOS = hit->point;
        pulled_ = Ref<SceneObject>();
        struckBuilding_ = Ref<SceneObject>(hit->object);
        struckAt_ = hit->point;
        struckNormal_ = hit->normal;
        canMove = true;
        setActive(gamePlayButtons, false);
    }

    if (auto hit = castAlongView(); hit && hit->object && hit->object->tag() == Vehicle) {
        took = true;
        distance = lengthFromHand(*hit->object);
        stretchRope(distance);
        if (rope) {
            rope->transform().setLocalPosition(kPullRopeAt);
            rope->setActive(true);
        }
        if (auto* pull = hit->object->getComponent<moveTowardsHero>())
            pull->canMove = true;
        targetPOS = hit->point;
        pulled_ = Ref<SceneObject>(hit->object);
        // The hold is kept in the vehicle's own rotated frame so that it follows the tumbling. An
        // unrotated vehicle at (10, 0, 0) hit at (9, 1, 0) gives (-1, 1, 0); once it has moved to
        // (5, 0, 0), pointRope puts the end at (4, 1, 0).
        pulledHold_ = glm::inverse(hit->object->transform().rotation()) *
                      (hit->point - hit->object->transform().position());
        rotateTowardsTarget = true;
        pose(kPullPose, true);
        startSequence(stopRopePullAnimation());
    }
    if (took)
        onShot.invoke();
    else
        onMiss.invoke();
}

void ropeCast::onFrame() {
    if (InputState::current().actions().pressed(Button::Rope))
        Shoot();
    Transform& self = object().transform();
    if (canMove) {
        if (glm::length(self.position() - targetPOS) > kArrived)
            self.setPosition(
                moveTowards(self.position(), targetPOS, moveSpeed * Time::frameTime()));
        // Tested again after the step, so the frame that reaches the point also lands.
        if (glm::length(self.position() - targetPOS) < kArrived) {
            // Arrived: the body falls again, but the buttons wait for a touch of the building.
            // Arriving where the rope struck is touching that building.
            canMove = false;
            // A vehicle shot in mid-flight changes targetPOS but not struckAt_; when the two
            // differ, no building counts as touched.
            land(targetPOS == struckAt_ ? struckBuilding_.get() : nullptr);
        }
        stretchRope(glm::length(self.position() - targetPOS));
        turnTowardsTarget();
    }
    if (rotateTowardsTarget)
        turnTowardsTarget();
    // Comes last so that the rope is aimed from where this frame's move and turn have left the
    // hero.
    pointRope();
}

// The rope's look: from the hand to where it holds, whichever way the hero faces. A pulled
// vehicle drags its end along.
void ropeCast::pointRope() {
    if (!rope || !rope->activeSelf())
        return;
    Transform& t = rope->transform();
    glm::vec3 end = targetPOS;
    // During a flight the end stays at targetPOS, even if a vehicle is still held.
    if (!canMove && pulled_) {
        const Transform& v = pulled_->transform();
        end = v.position() + v.rotation() * pulledHold_;
        stretchRope(glm::length(end - t.position()));
    }
    if (glm::length(end - t.position()) > 1e-4f)
        t.lookAlong(end - t.position());
}

// Reached from the arrival in onFrame and from a building collision. The body stops being
// kinematic before standClearOfWall sets its velocity, and levelOut takes away the pitch gained by
// turning toward the target.
void ropeCast::land(const SceneObject* touched) {
    if (RigidBody* body = heroBody()) {
        body->setKinematic(false);
        body->setUseGravity(true);
    }
    standClearOfWall(touched);
    levelOut();
    pose(kFlyPose, false);
    setActive(rope, false);
}

// A flight ends against the wall it struck: near the top the hero climbs onto the roof's
// edge; lower down it is put clear of the wall, to drop to its foot rather than hang in it.
void ropeCast::standClearOfWall(const SceneObject* touched) {
    SceneObject* building = struckBuilding_.get();
    // Used up by the first landing: a later touch of the same building finds nothing here and
    // leaves the hero where he is.
    struckBuilding_ = Ref<SceneObject>();
    glm::vec3 out(struckNormal_.x, 0, struckNormal_.z);
    // The position stays as it is when another building was touched, when the struck face can be
    // stood on, or when its normal has no horizontal part to give a way out.
    if (!building || building != touched || struckNormal_.y >= kUpright || glm::length(out) < 1e-4f)
        return;
    out = glm::normalize(out);
    Transform& self = object().transform();
    // For a wall struck at height 10 the probe starts 0.6 inside the edge at 12.5 and looks down
    // 3.5, to height 9. A roof at 11 is met at distance 1.5 and the hero is set on it.
    const glm::vec3 overTheEdge = targetPOS - out * kOnToRoof + glm::vec3(0, kClimbReach, 0);
    const auto roof = PhysicsWorld::current().rayCast(overTheEdge, glm::vec3(0, -1, 0),
                                                      kClimbReach + 1, ~layerToIgnore);
    // The distance test rejects a hit at the ray's very start, where the probe began on or in a
    // surface rather than above a roof.
    if (roof && roof->object == building && roof->normal.y >= kUpright && roof->distance > 1e-3f) {
        self.setPosition(roof->point);
    } else {
        glm::vec3 p = self.position();
        // How far the hero falls short of the clearance, measured along the wall's outward
        // direction. At 0.1 from the wall it is 0.35, and he is moved out to 0.45; at 0.6 it is
        // negative and he stays.
        const float inWall = glm::dot(targetPOS - p, out) + kWallClearance;
        if (inWall > 0)
            p += out * inWall;
        self.setPosition(p);
    }
    if (RigidBody* body = heroBody())
        body->setVelocity(glm::vec3(0));
}

void ropeCast::levelOut() {
    Transform& self = object().transform();
    glm::vec3 e = self.eulerAngles();
    e.x = 0;
    self.setEulerAngles(e);
}

// rotSpeed is in radians a second: at 6, a 0.02 s frame turns at most 0.12, about 7 degrees.
void ropeCast::turnTowardsTarget() {
    Transform& self = object().transform();
    const glm::vec3 toTarget = targetPOS - self.position();
    if (glm::length(toTarget) < 1e-6f)
        return;
    self.lookAlong(
        rotateTowards(self.forward(), glm::normalize(toTarget), rotSpeed * Time::frameTime()));
}

// A building touch lands the hero whether or not it is the one he was flying to, and gives back
// the buttons that the shot hid. land gets the touched building and decides whether he is moved.
void ropeCast::onCollisionEnter(SceneObject& other) {
    if (other.tag() == Building) {
        canMove = false;
        land(&other);
        setActive(gamePlayButtons, true);
    }
    if (other.tag() == Vehicle) {
        // The touch ends the pull without waiting for the sequence, and the hero's body is stopped
        // so that the impact doesn't carry him off.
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

// Shared by the vehicle's touch and the one-second sequence. Dropping pulled_ lets go of the
// vehicle, and clearing rotateTowardsTarget before leveling keeps onFrame from pitching the hero
// toward the old point again.
void ropeCast::endPullPose() {
    setActive(rope, false);
    pose(kPullPose, false);
    rotateTowardsTarget = false;
    pulled_ = Ref<SceneObject>();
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
        .field("onShot", &ropeCast::onShot)
        .field("onMiss", &ropeCast::onMiss)
        .operation("ShootRope", &ropeCast::ShootRope);
}

}  // namespace gc
