#include "toolkit/PanelPages.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void PanelPages::onEnable() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        setActive(pages[i], i == 0);
}

}  // namespace gc
