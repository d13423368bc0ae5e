#pragma once

#include "platform/core/Component.h"

namespace gc {

// The level chooser of the menu scene. Its chosen number outlives the scene load
// that starts the level.
class levelSelection : public Component {
  public:
    static inline int loadedLevelno = 0;
};

}  // namespace gc
