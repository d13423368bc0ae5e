#include "platform/camera/CameraBoom.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace gc {

namespace {
// Held this much further from what is in the way: a sweep that starts just touching a wall
// would not meet it, so the next boom out from this one must start in the open.
constexpr float kSkin = 0.05f;
}  // namespace

glm::vec3 CameraBoom::hold(const glm::vec3& pivot, const glm::vec3& wanted,
                           const SceneObject* ignored, float dt, const Settings& settings) {
    const glm::vec3 out = wanted - pivot;
    const float full = glm::length(out);
    swept_ = false;
    if (full < 1e-4f) {
        length_ = shortfall_ = blocked_ = 0;
        return wanted;
    }
    const glm::vec3 direction = out / full;
    blocked_ = 0;
    PhysicsWorld& world = PhysicsWorld::current();
    const auto hit =
        world.sphereCast(pivot, direction, settings.clearance, full, settings.layerMask, ignored);
    if (hit)
        blocked_ = std::min(full, full - hit->distance + kSkin);
    way_ = world.wayOf(pivot, direction, hit ? hit->distance : full, settings.clearance,
                       settings.layerMask, ignored);
    swept_ = true;
    if (length_ < 0 || blocked_ >= shortfall_)
        shortfall_ = blocked_;
    else
        shortfall_ = std::max(blocked_, shortfall_ - settings.easeOutSpeed * dt);
    length_ = full - shortfall_;
    return pivot + direction * length_;
}

bool CameraBoom::wayUnchanged() {
    return !swept_ || PhysicsWorld::current().unchangedAlong(way_);
}

}  // namespace gc
