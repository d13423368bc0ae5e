#pragma once

#include "platform/core/Ref.h"
#include "platform/input/ActionMap.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

namespace gc {

class ComponentRegistry;

// A stick on the screen: a finger that goes down on it and moves feeds two axes of the input
// actions with its offset from the stick's centre, up to `radius` canvas units in any
// direction, until it lifts. The finger may wander off the stick while it is held.
class OnScreenJoystick : public Component, public PointerHandler {
  public:
    static void describe(ComponentRegistry& registry);

    Axis horizontal = Axis::MoveX;
    Axis vertical = Axis::MoveY;
    float radius = 60.0f;
    // Shows where the stick is pushed; optional.
    Ref<UiRect> knob;

    void onPointerDown(const PointerEvent& e) override { push(e.position); }
    void onPointerMove(const PointerEvent& e) override { push(e.position); }
    void onPointerUp(const PointerEvent&) override { release(); }

  protected:
    // A stick that goes away must not leave the hero walking.
    void onDisable() override { release(); }

  private:
    void push(glm::vec2 screen);
    void release();
    void show(glm::vec2 offset);
};

}  // namespace gc
