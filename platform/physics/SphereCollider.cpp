#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace gc {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * glm::max(s.x, glm::max(s.y, s.z)));
}

}  // namespace gc
