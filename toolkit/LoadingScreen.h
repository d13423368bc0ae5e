#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class UiImage;

// The screen that an asynchronous scene load shows: the load fades the logo in, and the bar's
// fill follows its progress. A load that was over before the screen showed counts as none.
class LoadingScreen : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> logo;  // with a UiImage
    Ref<SceneObject> bar;   // with a UiRect, stretched from its parent's left edge
    float progress = 0;     // as shown, 0 to 1

    UiImage* logoImage() const;

  protected:
    void onEnable() override;
    void onFrame() override;

  private:
    void show(float shown);

    std::shared_ptr<const SceneLoadProgress> before_;
};

}  // namespace gc
