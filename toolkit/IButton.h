#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerHandler.h"

namespace gc {

class ComponentRegistry;
template <class Owner>
class FieldsBuilder;

// The game's button: it clicks only when a press on it ends as a tap, so a finger that drags
// or pinches across it, or slides off it, presses nothing. The press itself is the gesture
// recogniser's, shared by every button.
class IButton : public Component, public PointerHandler {
  public:
    // The fields every kind of button shares.
    static void describe(ComponentRegistry& registry);

    static void describeFields(FieldsBuilder<IButton>& fields);

    bool interactable = true;
    // Listeners bound in the scene and added by code.
    Event onClick;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
};

}  // namespace gc
