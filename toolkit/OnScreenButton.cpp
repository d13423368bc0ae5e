#include "toolkit/OnScreenButton.h"

#include "platform/input/InputState.h"

namespace gc {

void OnScreenButton::hold(bool down) {
    if (held_ == down)
        return;
    held_ = down;
    InputState::current().actions().setHeld(action, down);
}

}  // namespace gc
