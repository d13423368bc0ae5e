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

    // Beyond this many metres from the eye only the coarse mesh is drawn: at 1280 x 720 what
    // is under half a metre wide is a pixel or two there.
    float farDistance = 160;
    // Parts narrower than this (SceneMesh::width: lamps, their posts, benches, bins, tree
    // trunks) are left out of the coarse mesh; trees' crowns, parked cars and rooftop masts
    // stay.
    float detailSize = 1;
};

}  // namespace gc
