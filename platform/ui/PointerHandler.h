#pragma once

#include <glm/vec2.hpp>

namespace gc {

// What the UI event system tells a handler about one finger (the mouse is finger 0).
struct PointerEvent {
    int finger = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where the finger went down
    glm::vec2 delta{0.0f};          // moved since the last event
};

// Mixed into a component that takes pointer events. The event system sends them to the
// handlers on the topmost object under a finger that accepts pointers (or on its nearest
// ancestor that has handlers): enter and down when the finger goes down on it, move to the
// pressed object while the finger moves, exit when the finger leaves it or lifts, up to the
// pressed object when the finger lifts, and click too when it lifts over the pressed object.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerMove(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
};

}  // namespace gc
