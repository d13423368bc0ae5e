/*
 * Builds Bullet's box from the scaled size and registers the size beside the shared collider
 * fields.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/BulletMath.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    // Bullet takes half extents, and abs keeps a mirroring scale from making them negative.
    return std::make_unique<btBoxShape>(toBullet(glm::abs(size * scale) * 0.5f));
}

void BoxCollider::describe(ComponentRegistry& registry) {
    registry.describe<BoxCollider>("BoxCollider")
        .fieldsOf(&Collider::describeFields)
        .field("size", &BoxCollider::size);
}

}  // namespace gc
