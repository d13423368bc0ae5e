#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Types the current level's caption into the text label on its own object.
class textAnimate : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    int levelSelected = 0;
    float delay = 0.1f;
    std::vector<std::string> objectives_text;  // level n at index n - 1
    std::string currentText;

  protected:
    void onFirstFrame() override;

  private:
    Sequence ShowText();
};

}  // namespace gc
