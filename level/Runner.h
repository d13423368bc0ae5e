#pragma once

#include "platform/core/Component.h"

namespace gc {

// Runs along the world's forward axis, speeding up from a crawl. Its speed is
// world units per frame, not per second.
class Runner : public Component {
  public:
    float speed = 0.01f;
    float acceleration = 1;

  protected:
    void onFrame() override;
};

}  // namespace gc
