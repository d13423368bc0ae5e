/*
 * Builds a Bullet sphere from the radius and the object's scale, and registers the radius beside
 * the common collider fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/ComponentRegistry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace gc {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    // A mirrored axis counts by its size: scale (1, -3, 2) triples the radius.
    const glm::vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * glm::max(s.x, glm::max(s.y, s.z)));
}

void SphereCollider::describe(ComponentRegistry& registry) {
    registry.describe<SphereCollider>("SphereCollider")
        .fieldsOf(&Collider::describeFields)
        .field("radius", &SphereCollider::radius);
}

}  // namespace gc
