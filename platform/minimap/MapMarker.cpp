/*
 * Registers the marker's two flags; describeMinimapComponents repeats this list, so keep both in
 * step.
 */
#include "platform/minimap/MapMarker.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void MapMarker::describe(ComponentRegistry& registry) {
    registry.describe<MapMarker>("MapMarker")
        .field("isActive", &MapMarker::isActive)
        .field("objective", &MapMarker::objective);
}

}  // namespace gc
