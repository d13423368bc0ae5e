/*
 * Swaps the target image's sprite on pointer events, `pressed` on down and `normal` on exit, each
 * time after IButton has handled the event. With no target image, only the IButton handling
 * happens.
 */
#include "toolkit/SpriteButton.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void SpriteButton::onPointerDown(const PointerEvent& e) {
    IButton::onPointerDown(e);
    if (UiImage* image = targetImage.get())
        image->setSprite(pressed);
}

void SpriteButton::onPointerExit(const PointerEvent& e) {
    IButton::onPointerExit(e);
    if (UiImage* image = targetImage.get())
        image->setSprite(normal);
}

void SpriteButton::describe(ComponentRegistry& registry) {
    registry.describe<SpriteButton>("SpriteButton")
        .fieldsOf(&IButton::describeFields)
        .field("targetImage", &SpriteButton::targetImage)
        .field("normal", &SpriteButton::normal)
        .field("pressed", &SpriteButton::pressed);
}

}  // namespace gc
