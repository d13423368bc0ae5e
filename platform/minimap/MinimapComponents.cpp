/*
 * Registers the marker and the radar with their fields written out here, without calling either
 * class's own describe. A field added to one of those must be added here too.
 */
#include "platform/minimap/MinimapComponents.h"

#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeMinimapComponents(ComponentRegistry& registry) {
    registry.describe<MapMarker>("MapMarker")
        .field("isActive", &MapMarker::isActive)
        .field("objective", &MapMarker::objective);
    registry.describe<MapController>("MapController")
        .field("target", &MapController::target)
        .field("range", &MapController::range);
}

}  // namespace gc
