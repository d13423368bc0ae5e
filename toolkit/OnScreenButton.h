#pragma once

#include "platform/core/Component.h"
#include "platform/input/ActionMap.h"
#include "platform/ui/PointerHandler.h"

namespace gc {

class ComponentRegistry;

// A gameplay button on the screen (jump, attack, rope, fly, get in or out): held while a
// finger is down on it, as its key would be.
class OnScreenButton : public Component, public PointerHandler {
  public:
    static void describe(ComponentRegistry& registry);

    Button action = Button::Jump;

    void onPointerDown(const PointerEvent&) override { hold(true); }
    void onPointerUp(const PointerEvent&) override { hold(false); }

  protected:
    void onDisable() override { hold(false); }

  private:
    void hold(bool down);
    bool held_ = false;
};

}  // namespace gc
