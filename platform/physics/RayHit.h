#pragma once

#include <glm/glm.hpp>

namespace gc {

class SceneObject;

// The nearest solid collider a ray met.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    SceneObject* object = nullptr;  // the body's object, or the fixed collider's
};

}  // namespace gc
