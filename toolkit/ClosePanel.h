#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// A close control: the bound button hides `panel`, as the house ad's cross does.
class ClosePanel : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> panel;

    void Close();
};

}  // namespace gc
