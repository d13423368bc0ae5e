#pragma once

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"

namespace gc::test {

// A box's extent on the ground and in height, in the world.
struct Extent {
    glm::vec3 low{1e9f}, high{-1e9f};

    // Overlapping by more than a centimetre: faces may touch.
    bool overlaps(const Extent& o, bool inHeight = true) const {
        constexpr float kTouch = 0.01f;
        for (int axis : {0, 2, 1}) {
            if (axis == 1 && !inHeight)
                break;
            if (low[axis] + kTouch >= o.high[axis] || o.low[axis] + kTouch >= high[axis])
                return false;
        }
        return true;
    }
    bool holdsOnTheGround(glm::vec3 p) const {
        return p.x > low.x && p.x < high.x && p.z > low.z && p.z < high.z;
    }
    // Below its top: standing on a roof is not being inside.
    bool holds(glm::vec3 p) const {
        return holdsOnTheGround(p) && p.y >= low.y && p.y < high.y - 0.01f;
    }
};

inline Extent extentOf(const glm::mat4& world, glm::vec3 centre, glm::vec3 size) {
    Extent e;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 s((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 p(world * glm::vec4(centre + s * size, 1.0f));
        e.low = glm::min(e.low, p);
        e.high = glm::max(e.high, p);
    }
    return e;
}

inline Extent colliderExtent(const SceneObject& o) {
    const auto* box = o.getComponent<BoxCollider>();
    return extentOf(o.transform().worldMatrix(), box->center, box->size);
}

// The first mesh is what the object is: a park's ground.
inline Extent meshExtent(const SceneObject& o) {
    const auto* m = o.getComponent<MeshRenderer>();
    return extentOf(o.transform().worldMatrix(), m->offset, m->size);
}

// A street's road is laid in pieces, from junction to junction; together they are the road.
inline Extent roadExtent(const SceneObject& street) {
    Extent road;
    for (const auto& c : street.components())
        if (const auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
            const Extent piece = extentOf(street.transform().worldMatrix(), m->offset, m->size);
            road.low = glm::min(road.low, piece.low);
            road.high = glm::max(road.high, piece.high);
        }
    return road;
}

}  // namespace gc::test
