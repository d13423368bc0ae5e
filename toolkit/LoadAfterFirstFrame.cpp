/*
 * Lets one frame pass, then on its next call switches itself off and spawns the templates in list
 * order.
 */
#include "toolkit/LoadAfterFirstFrame.h"

#include "platform/core/Engine.h"
#include "platform/device/DebugLog.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

namespace gc {

void LoadAfterFirstFrame::describe(ComponentRegistry& registry) {
    registry.describe<LoadAfterFirstFrame>("LoadAfterFirstFrame")
        .field("templates", &LoadAfterFirstFrame::templates);
}

void LoadAfterFirstFrame::onFrame() {
    // The first frame is drawn after this call.
    if (!firstDrawn_) {
        firstDrawn_ = true;
        return;
    }
    // Comes before the loader check, so the attempt isn't repeated each frame when there is no
    // loader.
    setEnabled(false);
    const SceneLoader* loader = SceneLoader::current();
    if (!loader)
        return;
    // The try sits inside the loop so that one failed template doesn't stop those after it.
    for (const std::string& path : templates)
        try {
            loader->spawn(path);
        } catch (const SceneLoadError& e) {
            DebugLog::write(e.what());
        }
}

}  // namespace gc
