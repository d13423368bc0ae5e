/*
 * Turns button events into animator parameters: enabling raises normal or disabled, a press raises
 * pressed, and an exit resets the animator and raises highlighted, with nothing done where no
 * animator exists.
 */
#include "toolkit/AnimatorButton.h"

#include "platform/core/SceneObject.h"
#include "platform/media/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void AnimatorButton::raise(const std::string& parameter) {
    if (Animator* animator = object().getComponent<Animator>())
        animator->setBool(parameter, true);
}

void AnimatorButton::onEnable() {
    raise(interactable ? normal : disabled);
}

void AnimatorButton::onPointerDown(const PointerEvent& e) {
    IButton::onPointerDown(e);
    raise(pressed);
}

void AnimatorButton::onPointerExit(const PointerEvent& e) {
    IButton::onPointerExit(e);
    // The reset comes first because raise only sets parameters to true; done afterwards, it would
    // clear highlighted as well.
    if (Animator* animator = object().getComponent<Animator>())
        animator->reset();
    raise(highlighted);
}

void AnimatorButton::describe(ComponentRegistry& registry) {
    registry.describe<AnimatorButton>("AnimatorButton")
        .fieldsOf(&IButton::describeFields)
        .field("normal", &AnimatorButton::normal)
        .field("pressed", &AnimatorButton::pressed)
        .field("disabled", &AnimatorButton::disabled)
        .field("highlighted", &AnimatorButton::highlighted);
}

}  // namespace gc
