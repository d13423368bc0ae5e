#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/media/MeshParts.h"

namespace gc {

class ComponentRegistry;

// Boxes that are only looked at, such as a city's buildings seen from afar: entry i is a box
// of edges `sizes[i]` whose middle is `centres[i]` in the object's space, in `colours[i]`.
// Entries past the shortest of the three lists are left out.
class DrawnBoxes : public MeshParts {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<glm::vec3> centres, sizes, colours;

    std::vector<Part> parts() const override;
};

}  // namespace gc
