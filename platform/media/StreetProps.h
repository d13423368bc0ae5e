#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/media/MeshRenderer.h"

namespace gc {

class ComponentRegistry;

// Street furniture as plain lists, far cheaper than an object each: lamps, trees, benches,
// bins and parked cars standing on the ground. Each entry is [x, z, heading], in the object's
// own space, the heading in degrees about the up axis (0 faces +z). Only drawn; nothing
// collides with them.
class StreetProps : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<glm::vec3> lamps, trees, benches, bins, cars;

    struct Part {
        MeshShape shape;
        glm::mat4 local;  // the unit shape into the object's space
        glm::vec3 colour;
    };
    // The shapes every prop is made of.
    std::vector<Part> parts() const;
};

}  // namespace gc
