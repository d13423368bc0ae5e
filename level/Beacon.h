#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// A column of light over an objective, tall enough to find it from the last one over the
// traffic: its meshes show while the objective's trigger still counts, so a spent checkpoint
// stops calling the player.
class Beacon : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> objective;  // carries the trigger; the beacon's parent when left empty

  protected:
    void onFrame() override;
};

}  // namespace gc
