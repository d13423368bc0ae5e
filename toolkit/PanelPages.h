#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// A panel whose pages show one at a time and lead on from one to the next: each time the panel
// opens it starts again at its first page, so a page that led on is never skipped for good.
class PanelPages : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<Ref<SceneObject>> pages;

  protected:
    void onEnable() override;
};

}  // namespace gc
