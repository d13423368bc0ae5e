#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Runs along the world's forward axis, speeding up from a crawl. Its speed is
// world units per frame, not per second.
class Runner : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float speed = 0.01f;
    float acceleration = 1;

  protected:
    void onFrame() override;
};

}  // namespace gc
