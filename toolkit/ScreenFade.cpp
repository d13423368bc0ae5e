/*
 * Runs a fade on the component's own object: FadeIn switches it on fully covered, onFrame lowers
 * the image's alpha with frame time, and the object switches itself off at the end.
 */
#include "toolkit/ScreenFade.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiImage.h"

namespace gc {

void ScreenFade::FadeIn() {
    elapsed_ = 0;
    show(1);
    object().setActive(true);
}

void ScreenFade::onFrame() {
    elapsed_ += Time::frameTime();
    // With `seconds` at 0.6 and 0.15 elapsed, 0.75 of the cover is left. Zero or negative
    // `seconds` gives 0, which ends the fade on its first frame and avoids the division.
    const float left = seconds > 0 ? 1 - elapsed_ / seconds : 0;
    if (left <= 0) {
        object().setActive(false);
        return;
    }
    show(left);
}

void ScreenFade::show(float coverage) {
    if (auto* image = object().getComponent<UiImage>())
        image->colour.a = std::clamp(coverage, 0.0f, 1.0f);
}

void ScreenFade::describe(ComponentRegistry& registry) {
    registry.describe<ScreenFade>("ScreenFade")
        .field("seconds", &ScreenFade::seconds)
        .operation("FadeIn", &ScreenFade::FadeIn);
}

}  // namespace gc
