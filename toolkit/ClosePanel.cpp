#include "toolkit/ClosePanel.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void ClosePanel::Close() {
    setActive(panel, false);
}

}  // namespace gc
