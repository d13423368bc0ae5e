#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace gc {

class SceneObject;

// The stretch a ray or a swept ball went along up to what it met (or its end), and the
// world's changes() when it was cast: while nothing that changed since comes near that
// stretch, the same cast meets the same. PhysicsWorld::unchangedAlong tells.
struct CastWay {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float radius = 0;  // 0 for a ray
    int layerMask = 0;
    const SceneObject* passing = nullptr;
    std::uint64_t changes = 0;
};

}  // namespace gc
