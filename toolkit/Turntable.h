#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Turns its object about its own up axis while it shows, as a model on show is turned so
// that it is seen from every side.
class Turntable : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float degreesPerSecond = 20;

  protected:
    void onFrame() override;
};

}  // namespace gc
