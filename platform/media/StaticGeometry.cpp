/*
 * Registers the two thresholds for the coarse mesh by name; no merging is done here.
 */
#include "platform/media/StaticGeometry.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void StaticGeometry::describe(ComponentRegistry& registry) {
    registry.describe<StaticGeometry>("StaticGeometry")
        .field("farDistance", &StaticGeometry::farDistance)
        .field("detailSize", &StaticGeometry::detailSize);
}

}  // namespace gc
