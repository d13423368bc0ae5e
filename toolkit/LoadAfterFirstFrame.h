#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Puts `templates` into the running scene after its first frame is drawn, so that the frame a
// player waits for at start-up goes without what is costly to load and to draw the first time,
// such as the city behind the menu. One that cannot be loaded is left out and said once in the
// debug log.
class LoadAfterFirstFrame : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<std::string> templates;

  protected:
    void onFrame() override;

  private:
    bool firstDrawn_ = false;
};

}  // namespace gc
