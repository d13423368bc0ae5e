#include "toolkit/ClosePanel.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void ClosePanel::Close() {
    if (panel)
        panel->setActive(false);
}

void ClosePanel::describe(ComponentRegistry& registry) {
    registry.describe<ClosePanel>("ClosePanel")
        .field("panel", &ClosePanel::panel)
        .operation("Close", &ClosePanel::Close);
}

}  // namespace gc
