#include "toolkit/SpriteButton.h"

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

}  // namespace gc
