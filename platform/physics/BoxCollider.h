/*
 * Declares a collider that adds edge lengths to the shared fields.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace gc {

class ComponentRegistry;
class BoxCollider : public Collider {
  public:
    static void describe(ComponentRegistry& registry);

    glm::vec3 size{1.0f};  // full edge lengths

    // The caller owns the new shape.
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
};

}  // namespace gc
