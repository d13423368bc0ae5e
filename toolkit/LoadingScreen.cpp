/*
 * Shows the progress of the latest load as the width of a bar, starting from empty each time the
 * screen is enabled.
 */
#include "toolkit/LoadingScreen.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "toolkit/Code.h"

namespace gc {

UiImage* LoadingScreen::logoImage() const {
    return logo ? logo->getComponent<UiImage>() : nullptr;
}

void LoadingScreen::onEnable() {
    // Remembers the load already known, so its finished progress isn't shown as the new one's.
    // Holding it also keeps its address from being reused, which the comparison in onFrame relies
    // on.
    before_ = Code::latestLoad();
    show(0);
}

void LoadingScreen::onFrame() {
    const std::shared_ptr<const SceneLoadProgress> load = Code::latestLoad();
    show(load && load != before_ ? load->progress() : 0.0f);
}

void LoadingScreen::show(float shown) {
    progress = shown;
    if (UiRect* fill = bar ? bar->getComponent<UiRect>() : nullptr) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = shown;
    }
}

void LoadingScreen::describe(ComponentRegistry& registry) {
    registry.describe<LoadingScreen>("LoadingScreen")
        .field("logo", &LoadingScreen::logo)
        .field("bar", &LoadingScreen::bar)
        .field("progress", &LoadingScreen::progress);
}

}  // namespace gc
