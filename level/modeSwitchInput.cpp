#include "level/modeSwitchInput.h"

#include "level/gameMgr.h"
#include "platform/input/InputState.h"

namespace gc {

void modeSwitchInput::onFrame() {
    if (!manager)
        return;
    gameMgr& m = *manager;
    const ActionMap& actions = InputState::current().actions();
    const bool driving = m.VehicleControlsPanel && m.VehicleControlsPanel->activeSelf();
    if (actions.pressed(Button::Fly) && !driving)
        m.FlyControls();
    else if (actions.pressed(Button::GetInOut) && !m.isFlying) {
        if (driving)
            m.disableVehicleControls();
        else if (m.selectedVehicle)
            m.enableVehicleControls();
    }
}

}  // namespace gc
