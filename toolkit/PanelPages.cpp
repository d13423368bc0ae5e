/*
 * Shows the first page and hides the others whenever the component is enabled, whichever page was
 * showing before.
 */
#include "toolkit/PanelPages.h"
#include "toolkit/SceneRefs.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void PanelPages::onEnable() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        setActive(pages[i], i == 0);
}

void PanelPages::describe(ComponentRegistry& registry) {
    registry.describe<PanelPages>("PanelPages").field("pages", &PanelPages::pages);
}

}  // namespace gc
