/*
 * Tints the image or label on its own object at creation and on pointer down and exit, after the
 * IButton handler has run for the pointer events.
 */
#include "toolkit/ColorButton.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace gc {

void ColorButton::tint(const glm::vec4& colour) {
    // Looked up each time: the scene or code may add or remove them.
    if (UiImage* image = object().getComponent<UiImage>())
        image->setColour(colour);
    else if (TextLabel* label = object().getComponent<TextLabel>())
        label->setColour(colour);
}

// The choice between normal and disabled is made once, here; changing interactable later leaves
// the colour alone until a pointer event tints it.
void ColorButton::onCreate() {
    tint(interactable ? normal : disabled);
}

void ColorButton::onPointerDown(const PointerEvent& e) {
    IButton::onPointerDown(e);
    tint(pressed);
}

void ColorButton::onPointerExit(const PointerEvent& e) {
    IButton::onPointerExit(e);
    tint(normal);
}

void ColorButton::describe(ComponentRegistry& registry) {
    registry.describe<ColorButton>("ColorButton")
        .fieldsOf(&IButton::describeFields)
        .field("normal", &ColorButton::normal)
        .field("pressed", &ColorButton::pressed)
        .field("disabled", &ColorButton::disabled);
}

}  // namespace gc
