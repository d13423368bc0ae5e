#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Lets a placed vehicle settle under physics for a few seconds, then freezes it.
class makeKinematic : public Component {
  public:
    static void describe(ComponentRegistry& registry);

  protected:
    void onFirstFrame() override;

  private:
    Sequence freezeAfterSettling();
};

}  // namespace gc
