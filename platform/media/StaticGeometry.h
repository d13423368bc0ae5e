#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Marks a part of the scene that never moves or changes, such as a city block: everything
// drawn below its object is merged, once, into one mesh, and into a coarse one without the
// small parts for when it is far away. Moving or changing what lies below it is not seen.
class StaticGeometry : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    // Beyond this many metres from the eye only the coarse mesh is drawn.
    float farDistance = 220;
    // Parts smaller than this across (lamps, benches, a plant room) are left out of the
    // coarse mesh.
    float detailSize = 4;
};

}  // namespace gc
