#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/media/MeshParts.h"

namespace gc {

class ComponentRegistry;

// Street furniture: lamps, trees, benches, bins and parked cars standing on the ground. Each
// entry is [x, z, heading], in the object's own space, the heading in degrees about the up axis
// (0 faces +z).
class StreetProps : public MeshParts {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<glm::vec3> lamps, trees, benches, bins, cars;

    // The shapes every prop is made of.
    std::vector<Part> parts() const override;
};

}  // namespace gc
