#include "app/AllComponents.h"

#include "ads/AdsComponents.h"
#include "level/LevelComponents.h"
#include "menus/MenusComponents.h"
#include "platform/camera/CameraComponents.h"
#include "platform/character/CharacterComponents.h"
#include "platform/effects/EffectsComponents.h"
#include "platform/media/MediaComponents.h"
#include "platform/minimap/MinimapComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "platform/vehicles/VehiclesComponents.h"
#include "toolkit/ToolkitComponents.h"

namespace gc {

void describeAllComponents() {
    static const bool done = [] {
        ComponentRegistry& r = ComponentRegistry::instance();
        describeUiComponents(r);
        describeToolkitComponents(r);
        describeMediaComponents(r);
        describeCharacterComponents(r);
        describeMinimapComponents(r);
        describePhysicsComponents(r);
        describeCameraComponents(r);
        describeEffectsComponents(r);
        describeVehiclesComponents(r);
        describeLevelComponents(r);
        describeMenusComponents(r);
        describeAdsComponents(r);
        return true;
    }();
    (void)done;
}

}  // namespace gc
