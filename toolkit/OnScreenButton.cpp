/*
 * Turns finger presses on a screen button into the held state of an input action, passing on
 * changes only.
 */
#include "toolkit/OnScreenButton.h"

#include <array>
#include <utility>

#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void OnScreenButton::hold(bool down) {
    // Disabling also ends in hold(false); without this check, a button that was never pressed
    // would release its action.
    if (held_ == down)
        return;
    held_ = down;
    InputState::current().actions().setHeld(action, down);
}

namespace {
// Sized by kButtonCount, so a button without a row would leave a null name at the end.
constexpr std::array<std::pair<const char*, Button>, kButtonCount> kButtonNames{{
    {"Jump", Button::Jump},
    {"Attack", Button::Attack},
    {"Rope", Button::Rope},
    {"Fly", Button::Fly},
    {"GetInOut", Button::GetInOut},
    {"Descend", Button::Descend},
}};
}  // namespace

template <>
struct FieldCodec<Button> : NamedEnumCodec<Button, kButtonNames> {
    static constexpr const char* name = "an action: Jump, Attack, Rope, Fly, GetInOut or Descend";
};

void OnScreenButton::describe(ComponentRegistry& registry) {
    registry.describe<OnScreenButton>("OnScreenButton").field("action", &OnScreenButton::action);
}

}  // namespace gc
