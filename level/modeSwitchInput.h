#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;
class gameMgr;

// The fly and get-in/out actions (their keys, or the on-screen buttons that feed them)
// call the level manager's mode switches, each only in the form where it applies.
class modeSwitchInput : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<gameMgr> manager;

  protected:
    void onFrame() override;
};

}  // namespace gc
