#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerHandler.h"

namespace gc {

class Canvas;

// Turns fingers into pointer events on UI objects. Hit-testing goes in drawing order, so a
// later sibling lies on top of an earlier one and a higher canvas on top of a lower one; the
// topmost graphic under the finger that accepts pointers stops the search, so a panel in
// front blocks whatever lies behind it even when it takes no events itself.
class UiEventSystem {
  public:
    // Canvases from the topmost down, asked anew at each hit test.
    explicit UiEventSystem(std::function<std::vector<Canvas*>()> canvasesTopFirst)
        : canvases_(std::move(canvasesTopFirst)) {}

    // The object that takes the events of a finger at `screen`, or none when nothing, or
    // something without handlers, is hit there.
    SceneObject* targetAt(glm::vec2 screen) const;
    // The topmost object whose graphic is hit at `screen`, handlers or not.
    SceneObject* hitAt(glm::vec2 screen) const;

    void fingerDown(int finger, glm::vec2 screen);
    void fingerMove(int finger, glm::vec2 screen);
    void fingerUp(int finger, glm::vec2 screen);
    // The finger is gone without a lift (the window lost it): up and exit, but no click.
    void fingerCancel(int finger);

    // The object a finger went down on, while the finger is down.
    SceneObject* pressedBy(int finger) const;

  private:
    struct Finger {
        Ref<SceneObject> pressed;
        Ref<SceneObject> over;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
    };
    using Call = void (PointerHandler::*)(const PointerEvent&);

    PointerEvent event(int finger, const Finger& f, glm::vec2 screen) const;
    void moveOver(Finger& f, SceneObject* target, const PointerEvent& e);
    static void send(SceneObject* target, Call call, const PointerEvent& e);

    std::function<std::vector<Canvas*>()> canvases_;
    std::map<int, Finger> fingers_;
};

}  // namespace gc
