#pragma once

#include "platform/physics/Collider.h"

namespace gc {

class ComponentRegistry;

// Upright along the object's y axis; height counts both rounded ends.
class CapsuleCollider : public Collider {
  public:
    static void describe(ComponentRegistry& registry);

    float radius = 0.5f;
    float height = 2.0f;

    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace gc
