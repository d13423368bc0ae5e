#include "level/modeSwitchInput.h"

#include "level/gameMgr.h"
#include "level/uiManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void modeSwitchInput::onFrame() {
    const ActionMap& actions = InputState::current().actions();
    // Most frames press neither: nothing more to look at then.
    if (!actions.pressed(Button::Fly) && !actions.pressed(Button::GetInOut))
        return;
    gameMgr* found = manager.get();
    if (!found)
        return;
    gameMgr& m = *found;
    // A paused or finished level keeps the form it had: the keys must not bring back the
    // controls that pausing covers or that the end of the level hid.
    if (Time::timeScale() == 0 || (m.ui_script && m.ui_script->levelEnded()))
        return;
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

void modeSwitchInput::describe(ComponentRegistry& registry) {
    registry.describe<modeSwitchInput>("modeSwitchInput")
        .field("manager", &modeSwitchInput::manager);
}

}  // namespace gc
