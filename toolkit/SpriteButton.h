#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "toolkit/IButton.h"

namespace gc {

class ComponentRegistry;

// A button that shows another sprite on its image while pressed; it sets none before the
// first press.
class SpriteButton : public IButton {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<UiImage> targetImage;
    std::string normal;
    std::string pressed;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
};

}  // namespace gc
