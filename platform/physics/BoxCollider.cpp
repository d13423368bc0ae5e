#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/BulletMath.h"

namespace gc {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    return std::make_unique<btBoxShape>(toBullet(glm::abs(size * scale) * 0.5f));
}

}  // namespace gc
