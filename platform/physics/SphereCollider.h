#pragma once

#include "platform/physics/Collider.h"

namespace gc {

class ComponentRegistry;
class SphereCollider : public Collider {
  public:
    static void describe(ComponentRegistry& registry);

    float radius = 0.5f;

    // The largest scale axis scales the radius, so the sphere stays round.
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace gc
