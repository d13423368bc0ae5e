#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEventSystem.h"

namespace gc {

class Canvas;

// The UI of the running game: the screen it lays out on, its canvases, the layout pass the
// frame runs after the component calls, and the event system, which takes the frame's
// touches where the frame gathers input. One exists at a time, beside the engine; canvases
// find it through current().
class UiSystem : public FrameStage {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current() { return current_; }

    // The input's screen, as of the last layout pass.
    glm::vec2 screen() const { return screen_; }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // In drawing order: the lowest first.
    std::vector<Canvas*> canvases() const;

    // Brings every rectangle up to date. The frame doesn't: whoever reads places (the touches,
    // drawing, a key's shortcut, a script's click) calls it first, so a frame that nobody
    // draws or touches pays nothing for layout.
    void layOut();

    UiEventSystem& events() { return events_; }

    // While it says so, something over the whole screen (a full-screen ad) takes the fingers:
    // the UI hears nothing of them but their lifts, as cancels, so nothing stays pressed.
    std::function<bool()> screenCovered;

    // With touches, lays out first, so that a panel shown since the last pass is hit where it
    // stands.
    void handleInput() override;

  private:
    static inline UiSystem* current_ = nullptr;

    Engine& engine_;
    glm::vec2 screen_{0.0f};
    std::vector<Ref<Canvas>> canvases_;
    UiEventSystem events_;
};

}  // namespace gc
