#include "toolkit/OnScreenJoystick.h"

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"

namespace gc {

void OnScreenJoystick::push(glm::vec2 screen) {
    const UiRect* area = object().getComponent<UiRect>();
    if (!area || !area->canvas() || radius <= 0)
        return;
    const float reach = radius * area->canvas()->scale();
    glm::vec2 offset = (screen - area->screenRect().centre()) / reach;
    if (glm::length(offset) > 1.0f)
        offset = glm::normalize(offset);
    ActionMap& actions = InputState::current().actions();
    actions.setAxis(horizontal, offset.x);
    actions.setAxis(vertical, offset.y);
    show(offset);
}

void OnScreenJoystick::release() {
    ActionMap& actions = InputState::current().actions();
    actions.setAxis(horizontal, 0.0f);
    actions.setAxis(vertical, 0.0f);
    show(glm::vec2(0.0f));
}

void OnScreenJoystick::show(glm::vec2 offset) {
    if (UiRect* k = knob.get())
        k->anchoredPosition = offset * radius;
}

}  // namespace gc
