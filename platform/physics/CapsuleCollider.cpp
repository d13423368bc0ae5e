/*
 * Builds an upright Bullet capsule from the scaled radius and full height.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/ComponentRegistry.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace gc {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // A capsule has one radius, so the wider of x and z sets it.
    const float r = radius * glm::max(s.x, s.z);
    // A capsule shorter than its two ends is a sphere.
    const float straight = glm::max(height * s.y - 2 * r, 0.0f);
    // Bullet's height leaves out the round ends: radius 0.5 and height 2 give a straight part of
    // 1.
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider::describe(ComponentRegistry& registry) {
    registry.describe<CapsuleCollider>("CapsuleCollider")
        .fieldsOf(&Collider::describeFields)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

}  // namespace gc
