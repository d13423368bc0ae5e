#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Event.h"

namespace gc {

class ComponentRegistry;

// On a drivable vehicle: driving through a checkpoint spends it and counts an
// objective. Its particle effect shows while the vehicle stands parked, and the figure at its
// wheel while the hero drives it (a motorbike's rider is its seat's own, shown apart).
class vehicleCollisionDetection : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> vehicleParticle;
    Ref<SceneObject> driverFigure;
    std::string checkpoint = "checkpoint";
    bool includeChildren = false;
    // A checkpoint spent: the scene gives it its cue.
    Event onCheckpoint;

  protected:
    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace gc
