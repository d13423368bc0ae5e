/*
 * Turns three parallel lists into box parts for drawing, one part for each index that all three
 * lists have.
 */
#include "platform/media/DrawnBoxes.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void DrawnBoxes::describe(ComponentRegistry& registry) {
    registry.describe<DrawnBoxes>("DrawnBoxes")
        .field("centres", &DrawnBoxes::centres)
        .field("sizes", &DrawnBoxes::sizes)
        .field("colours", &DrawnBoxes::colours);
}

std::vector<MeshParts::Part> DrawnBoxes::parts() const {
    const std::size_t n = std::min({centres.size(), sizes.size(), colours.size()});
    std::vector<Part> out;
    out.reserve(n);
    // The scale applies before the move, so the centre is not scaled: size 2 at centre 10 spans 9
    // to 11 on that axis.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back({MeshShape::Box,
                       glm::scale(glm::translate(glm::mat4(1.0f), centres[i]), sizes[i]),
                       colours[i]});
    return out;
}

}  // namespace gc
