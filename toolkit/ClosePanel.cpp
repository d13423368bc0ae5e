#include "toolkit/ClosePanel.h"

namespace gc {

void ClosePanel::Close() {
    if (panel)
        panel->setActive(false);
}

}  // namespace gc
