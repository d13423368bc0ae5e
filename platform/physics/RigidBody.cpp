#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Bullet takes mass 0 for "never moves"; a dynamic body always has some.
constexpr float kLightestMass = 1e-3f;

bool isZero(const glm::vec3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// No step comes while the time scale is 0; what a frame pushes meanwhile would all land on the
// first step after, as one huge shove, so it is not kept.
bool timeStandsStill() {
    return Time::timeScale() <= 0;
}
}  // namespace

// Bullet tells it of each body it moved in a step and of no other, so only those are copied
// back, and asks it where an awake kinematic body is before each step.
class RigidBody::Motion final : public btMotionState {
  public:
    explicit Motion(RigidBody& body) : body_(body) {}
    void getWorldTransform(btTransform& pose) const override {
        pose = body_.body_->getWorldTransform();  // where its object led it
        if (body_.isKinematic_)
            body_.world_->markAwake(body_.link_);
    }
    void setWorldTransform(const btTransform&) override { body_.moveObject(); }

  private:
    RigidBody& body_;
};

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (world_)
        world_->remove(*this);
}

void RigidBody::onEnable() {
    PhysicsWorld::current().add(*this);
}

void RigidBody::onDisable() {
    if (world_)
        world_->remove(*this);
}

void RigidBody::create(PhysicsWorld& world) {
    world_ = &world;
    shape_ = std::make_unique<btCompoundShape>();
    link_ = PhysicsLink{&object(), this, false, world.nextLinkId()};
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(&link_);
    const Transform& t = object().transform();
    const btTransform pose = toBullet(t.position(), t.rotation());
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    motion_ = std::make_unique<Motion>(*this);
    body_->setMotionState(motion_.get());
    placedAt_ = t.lastWorldChange();
    object().transform().addWatcher(*this);
    applySettings();
    world.addObject(*body_, object().layer());
    body_->forceActivationState(ACTIVE_TAG);
}

void RigidBody::worldMoved() {
    world_->followLater(*this);
}

void RigidBody::applySettings() {
    if (!body_)
        return;
    const float mass = isKinematic_ ? 0 : std::max(mass_, kLightestMass);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && shape_->getNumChildShapes() > 0)
        shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();
    // Mass 0 also marks a body static; a kinematic one must stay kinematic to be moved.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    link_.meetsMovingOnly = meetsMovingOnly_ && isKinematic_;
    body_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ && !isKinematic_ ? toBullet(world_->gravity())
                                                   : btVector3(0, 0, 0));
    body_->setDamping(drag_, angularDrag_);
    body_->setAngularFactor(freezeRotation_ ? btVector3(0, 0, 0)
                            : keepUpright_  ? btVector3(0, 1, 0)
                                            : btVector3(1, 1, 1));
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    applySettings();
}

void RigidBody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    if (!body_)
        return;
    // Bullet sorts bodies into moving and fixed when they are added.
    world_->removeObject(*body_);
    applySettings();
    // Either way it starts at rest: the speed Bullet reads off a carried kinematic body is not one
    // the body should keep once released.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    world_->addObject(*body_, object().layer());
    wakeBody();
}

void RigidBody::setMeetsMovingOnly(bool only) {
    if (meetsMovingOnly_ == only)
        return;
    meetsMovingOnly_ = only;
    if (!body_)
        return;
    // The pairs it has were made by the old rule.
    world_->removeObject(*body_);
    applySettings();
    world_->addObject(*body_, object().layer());
    wakeBody();
}

void RigidBody::setUseGravity(bool useGravity) {
    if (useGravity_ == useGravity)
        return;
    useGravity_ = useGravity;
    applySettings();
    if (body_)
        wakeBody();
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    applySettings();
    if (body_ && freeze)
        body_->setAngularVelocity(btVector3(0, 0, 0));
}

void RigidBody::setKeepUpright(bool upright) {
    keepUpright_ = upright;
    applySettings();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    applySettings();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    applySettings();
}

glm::vec3 RigidBody::velocity() const {
    return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (!body_)
        return;
    body_->setLinearVelocity(toBullet(velocity));
    // Stopping a sleeping body leaves it asleep. An awake one is left to fall asleep when it
    // rests: code that keeps a standing walker's own fall speed would otherwise hold it awake.
    if (!isZero(velocity) && !body_->isActive())
        wakeBody();
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setAngularVelocity(const glm::vec3& velocity) {
    if (!body_)
        return;
    body_->setAngularVelocity(toBullet(velocity));
    if (!isZero(velocity))
        wakeBody();
}

void RigidBody::addForce(const glm::vec3& force) {
    if (!body_ || isZero(force) || timeStandsStill())
        return;
    body_->applyCentralForce(toBullet(force));
    wakeBody();
}

void RigidBody::addRelativeTorque(const glm::vec3& torque) {
    if (!body_ || isZero(torque) || timeStandsStill())
        return;
    body_->applyTorque(body_->getWorldTransform().getBasis() * toBullet(torque));
    wakeBody();
}

bool RigidBody::sleeping() const {
    return body_ && !body_->isActive();
}

void RigidBody::wakeBody() {
    body_->activate(true);
}

void RigidBody::addCollider(Collider& c) {
    c.body_ = this;
    colliders_.push_back(&c);
    rebuildShape();
}

void RigidBody::removeCollider(Collider& c) {
    std::erase(colliders_, &c);
    rebuildShape();
}

void RigidBody::rebuildShape() {
    while (shape_->getNumChildShapes() > 0)
        shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
    const Transform& t = object().transform();
    const glm::quat inverse = glm::inverse(t.rotation());
    const glm::vec3 origin = t.position();
    for (Collider* c : colliders_) {
        glm::vec3 position;
        glm::quat rotation;
        c->worldPose(position, rotation);
        shape_->addChildShape(toBullet(inverse * (position - origin), inverse * rotation),
                              c->shape_.get());
    }
    applySettings();
    world_->updateBounds(*body_);
    wakeBody();
}

void RigidBody::followObject() {
    const Transform& t = object().transform();
    const std::uint64_t change = t.lastWorldChange();
    if (change == placedAt_)
        return;
    // Moved by code since the last step (or kinematic and led by its object).
    placedAt_ = change;
    const btTransform pose = toBullet(t.position(), t.rotation());
    body_->setWorldTransform(pose);
    // Bullet reads a kinematic body's speed off the move since the last step.
    const bool jump = std::exchange(jumping_, false);
    if (!isKinematic_ || jump)
        body_->setInterpolationWorldTransform(pose);  // a jump, not a motion
    // Woken, so the step about to run takes its new bounds itself.
    wakeBody();
}

void RigidBody::moveObject() {
    const btTransform& pose = body_->getWorldTransform();
    Transform& t = object().transform();
    t.setPosition(toGlm(pose.getOrigin()));
    t.setRotation(toGlm(pose.getRotation()));
    placedAt_ = t.lastWorldChange();
    world_->markAwake(link_);
}

void RigidBody::describe(ComponentRegistry& registry) {
    registry.describe<RigidBody>("RigidBody")
        .property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation)
        .property("keepUpright", &RigidBody::keepUpright, &RigidBody::setKeepUpright)
        .property("meetsMovingOnly", &RigidBody::meetsMovingOnly, &RigidBody::setMeetsMovingOnly)
        .property("drag", &RigidBody::drag, &RigidBody::setDrag)
        .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag);
}

}  // namespace gc
