#pragma once

#include <string>

#include "toolkit/IButton.h"

namespace gc {

class ComponentRegistry;

// A button that shows its states through boolean parameters of the animator on its object:
// which ones is the scene's choice. Only the reset on release sets any back to false.
class AnimatorButton : public IButton {
  public:
    static void describe(ComponentRegistry& registry);

    std::string normal = "Normal";
    std::string pressed = "Pressed";
    std::string disabled = "Disabled";
    std::string highlighted = "Highlighted";

    void onPointerDown(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

  protected:
    void onEnable() override;

  private:
    void raise(const std::string& parameter);
};

}  // namespace gc
