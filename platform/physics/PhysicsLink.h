#pragma once

#include <cstdint>
#include <glm/glm.hpp>

class btCollisionObject;

namespace gc {

class RigidBody;
class SceneObject;

// What one collision object in the world stands for; kept in its user pointer.
struct PhysicsLink {
    SceneObject* object = nullptr;  // whose components hear its contacts
    RigidBody* body = nullptr;      // the body it is, or rides on; none for a fixed collider
    bool trigger = false;
    std::uint64_t id = 0;  // in the order made, so that contacts are told in a stable order
    // The last step it took part in awake (moved by Bullet, led or placed by code).
    std::uint64_t awakeAt = 0;
    bool meetsMovingOnly = false;  // a kinematic body that meets dynamic ones and triggers only
    const btCollisionObject* collisionObject = nullptr;  // set when it joins the world
    // Its collision object's bounds when its moves were last noted.
    glm::vec3 noticedMin{0.0f}, noticedMax{0.0f};
};

}  // namespace gc
