#pragma once

#include "platform/core/Component.h"

namespace gc {

// Lets a placed vehicle settle under physics for a few seconds, then freezes it.
class makeKinematic : public Component {
  protected:
    void onFirstFrame() override;

  private:
    Sequence freezeAfterSettling();
};

}  // namespace gc
