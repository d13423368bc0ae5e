/*
 * Registers the rigid body and the box, sphere and capsule colliders with a component registry,
 * each under a name string with its fields given as pointers to members; the colliders share one
 * template for their common fields.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Returns the builder so that the caller chains the shape's own fields after the shared ones:
// BoxCollider gets isTrigger, center, then size.
template <class T>
ComponentRegistry::TypeBuilder<T> describeCollider(ComponentRegistry& registry, std::string name) {
    auto builder = registry.describe<T>(std::move(name));
    // The shared fields, named through the described type so that deduction finds them.
    builder.field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .field("center", static_cast<glm::vec3 T::*>(&T::center));
    return builder;
}
}  // namespace

void describePhysicsComponents(ComponentRegistry& registry) {
    // These point straight at the members, so a write through one runs no setter of RigidBody.
    registry.describe<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("keepUpright", &RigidBody::keepUpright_)
        .field("drag", &RigidBody::drag_)
        .field("angularDrag", &RigidBody::angularDrag_);
    describeCollider<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size);
    describeCollider<SphereCollider>(registry, "SphereCollider")
        .field("radius", &SphereCollider::radius);
    describeCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

}  // namespace gc
