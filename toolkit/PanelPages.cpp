#include "toolkit/PanelPages.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void PanelPages::onEnable() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i])
            pages[i]->setActive(i == 0);
}

void PanelPages::describe(ComponentRegistry& registry) {
    registry.describe<PanelPages>("PanelPages").field("pages", &PanelPages::pages);
}

}  // namespace gc
