#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// A column of light over an objective, its parent, tall enough to find it from the last one
// down the street: its meshes show while the parent's trigger still counts, so a spent
// checkpoint stops calling the player.
class Beacon : public Component {
  public:
    static void describe(ComponentRegistry& registry);

  protected:
    void onFrame() override;
};

}  // namespace gc
