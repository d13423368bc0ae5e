/*
 * Hands a press to the shared gesture recogniser, then invokes the click when the pointer leaves
 * and the recogniser calls it a tap; a finger still held counts as a drag, so sliding off clicks
 * nothing.
 */
#include "toolkit/IButton.h"

#include "platform/scene/ComponentRegistry.h"
#include "toolkit/Inpute.h"

namespace gc {

void IButton::onPointerDown(const PointerEvent&) {
    if (interactable)
        Inpute::OnInputDown();
}

void IButton::onPointerExit(const PointerEvent&) {
    if (interactable && Inpute::InputType() == Click::Tap)
        onClick.invoke();
}

void IButton::describe(ComponentRegistry& registry) {
    auto type = registry.describe<IButton>("IButton");
    describeFields(type);
}

void IButton::describeFields(FieldsBuilder<IButton>& fields) {
    fields.field("interactable", &IButton::interactable).field("onClick", &IButton::onClick);
}

}  // namespace gc
