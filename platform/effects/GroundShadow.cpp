#include "platform/effects/GroundShadow.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Cast from a little above the object's origin, so that its feet sunk a little into a kerb
// still find the ground under them.
constexpr float kAbove = 0.3f;
}  // namespace

GroundShadow::Spot GroundShadow::spot() const {
    const glm::vec3 from = object().transform().position() + glm::vec3(0, kAbove, 0);
    PhysicsWorld& world = PhysicsWorld::current();
    if (from == castFrom_ && world.changes() == castWorld_)
        return spot_;
    castFrom_ = from;
    castWorld_ = world.changes();
    const float reach = std::max(fadeHeight, 0.0f) + kAbove;
    const std::optional<RayHit> hit = world.rayCast(from, {0, -1, 0}, reach, kAllLayers, &object());
    if (!hit) {
        spot_ = {};
        return spot_;
    }
    const float height = std::max(hit->distance - kAbove, 0.0f);
    spot_ = {hit->point, std::clamp(darkness, 0.0f, 1.0f) *
                             std::max(0.0f, 1 - height / std::max(fadeHeight, 1e-3f))};
    return spot_;
}

void GroundShadow::describe(ComponentRegistry& registry) {
    registry.describe<GroundShadow>("GroundShadow")
        .field("size", &GroundShadow::size)
        .field("darkness", &GroundShadow::darkness)
        .field("fadeHeight", &GroundShadow::fadeHeight);
}

}  // namespace gc
