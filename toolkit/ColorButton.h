#pragma once

#include <glm/vec4.hpp>

#include "toolkit/IButton.h"

namespace gc {

class ComponentRegistry;

// A button that tints the UI image on its object, or else its text label, while pressed.
class ColorButton : public IButton {
  public:
    static void describe(ComponentRegistry& registry);

    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressed{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 disabled{1.0f, 0.0f, 0.0f, 1.0f};

    void onPointerDown(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

  protected:
    void onCreate() override;

  private:
    void tint(const glm::vec4& colour);
};

}  // namespace gc
