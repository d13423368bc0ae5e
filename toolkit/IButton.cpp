#include "toolkit/IButton.h"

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

}  // namespace gc
