#include "toolkit/PanelPages.h"

namespace gc {

void PanelPages::onEnable() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i])
            pages[i]->setActive(i == 0);
}

}  // namespace gc
