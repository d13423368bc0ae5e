/*
 * Hides the referenced panel when Close is called, and registers both the field and the operation
 * by name.
 */
#include "toolkit/ClosePanel.h"
#include "toolkit/SceneRefs.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void ClosePanel::Close() {
    setActive(panel, false);
}

void ClosePanel::describe(ComponentRegistry& registry) {
    registry.describe<ClosePanel>("ClosePanel")
        .field("panel", &ClosePanel::panel)
        .operation("Close", &ClosePanel::Close);
}

}  // namespace gc
