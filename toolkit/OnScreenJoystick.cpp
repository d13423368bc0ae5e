/*
 * Converts a finger's position into two input axes between -1 and 1 and moves the knob to match.
 * Each push sets both axes anew from the stick's centre, and release returns them and the knob to
 * zero.
 */
#include "toolkit/OnScreenJoystick.h"

#include <array>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace gc {

void OnScreenJoystick::push(glm::vec2 screen) {
    const UiRect* area = object().getComponent<UiRect>();
    if (!area || !area->canvas() || radius <= 0)
        return;
    // Pointer positions are in screen pixels, the radius in canvas units. With radius 60 and scale
    // 2 the reach is 120, so a finger 60 pixels right of the centre gives 0.5.
    const float reach = radius * area->canvas()->scale();
    glm::vec2 offset = (screen - area->screenRect().centre()) / reach;
    // Shortens the offset as a whole to keep its direction: (1.5, 2) becomes (0.6, 0.8). Short
    // offsets pass unchanged, and a zero one never reaches normalize.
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
    // The offset is already limited to length 1, so the knob stays within the radius.
    if (UiRect* k = knob.get())
        k->anchoredPosition = offset * radius;
}

namespace {
constexpr std::array<std::pair<const char*, Axis>, kAxisCount> kAxisNames{{
    {"MoveX", Axis::MoveX},
    {"MoveY", Axis::MoveY},
    {"Throttle", Axis::Throttle},
    {"Brake", Axis::Brake},
    {"Steer", Axis::Steer},
    {"LookX", Axis::LookX},
    {"LookY", Axis::LookY},
}};
}  // namespace

template <>
struct FieldCodec<Axis> : NamedEnumCodec<Axis, kAxisNames> {
    static constexpr const char* name =
        "an axis: MoveX, MoveY, Throttle, Brake, Steer, LookX or LookY";
};

void OnScreenJoystick::describe(ComponentRegistry& registry) {
    registry.describe<OnScreenJoystick>("OnScreenJoystick")
        .field("horizontal", &OnScreenJoystick::horizontal)
        .field("vertical", &OnScreenJoystick::vertical)
        .field("radius", &OnScreenJoystick::radius)
        .field("knob", &OnScreenJoystick::knob);
}

}  // namespace gc
