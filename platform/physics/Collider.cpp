/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying it takes it out.
 * A move of the object is only handed to the world at first; followObject() later places the
 * standalone shape from worldPose().
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_)
        world_->remove(*this);
}

void Collider::onEnable() {
    PhysicsWorld::current().add(*this);
}

void Collider::onDisable() {
    if (world_)
        world_->remove(*this);
}

// world_ is not checked, so this may be called only while the collider is in a world.
void Collider::worldMoved() {
    world_->followLater(*this);
}

glm::vec3 Collider::worldScale() const {
    glm::vec3 s = object().transform().localScale();
    // Multiplied axis by axis up the parents: 3 under a parent of 2 gives 6.
    for (const SceneObject* p = object().parent(); p; p = p->parent())
        s *= p->transform().localScale();
    return s;
}

void Collider::worldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = object().transform();
    rotation = t.rotation();
    // The centre is scaled, then turned, then added: a centre 1 up at scale 2 lies 2 from the
    // object.
    position = t.position() + rotation * (center * worldScale());
}

void Collider::followObject(PhysicsWorld& world) {
    const std::uint64_t change = object().transform().lastWorldChange();
    // One without a broadphase handle is placed even if its object has not moved.
    if (change == placedAt_ && standalone_->getBroadphaseHandle())
        return;
    placedAt_ = change;
    glm::vec3 position;
    glm::quat rotation;
    worldPose(position, rotation);
    standalone_->setWorldTransform(toBullet(position, rotation));
    // Without a handle there are no bounds in the broadphase to update.
    if (standalone_->getBroadphaseHandle())
        world.updateBounds(*standalone_);
    // Awake for the coming step, so that its pairs with sleeping bodies are looked at again.
    standalone_->setActivationState(ACTIVE_TAG);
    world.markAwake(link_);
    world.woken_.push_back(this);
}

void Collider::describeFields(FieldsBuilder<Collider>& fields) {
    fields.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

}  // namespace gc
