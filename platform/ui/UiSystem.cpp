/*
 * Keeps the list of canvases, lays them out against the input's screen size and passes the frame's
 * touches to the event system. Canvases are held by reference and filtered at each use, so one
 * that is gone or inactive is skipped. The constructor joins the engine's frame stages and the
 * destructor leaves them, so the engine must outlive this object.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"

namespace gc {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), events_([this] {
          std::vector<Canvas*> top = canvases();
          // canvases() gives drawing order, lowest first; the event system gets the topmost first.
          std::reverse(top.begin(), top.end());
          return top;
      }) {
    current_ = this;
    engine_.addStage(*this);
}

UiSystem::~UiSystem() {
    engine_.removeStage(*this);
    if (current_ == this)
        current_ = nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Sweeps out references whose canvas is already gone along with the one asked for.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.get(); canvas && canvas->activeAndEnabled())
            out.push_back(canvas);
    // Stable, so canvases of equal sortOrder keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::layOut() {
    screen_ = InputState::current().screenSize();
    for (Canvas* c : canvases())
        c->layOut(screen_);
}

void UiSystem::handleInput() {
    const auto& touches = InputState::current().touches();
    if (touches.empty())
        return;
    layOut();
    // Asked once, so all of the frame's touches get the same answer; with no function set, nothing
    // covers the screen.
    const bool covered = screenCovered && screenCovered();
    for (const Touch& t : touches) {
        if (covered) {
            if (t.phase == TouchPhase::Ended)
                events_.fingerCancel(t.id);
            continue;
        }
        switch (t.phase) {
            case TouchPhase::Began:
                events_.fingerDown(t.id, t.position);
                break;
            case TouchPhase::Moved:
                events_.fingerMove(t.id, t.position);
                break;
            case TouchPhase::Ended:
                events_.fingerUp(t.id, t.position);
                break;
        }
    }
}

}  // namespace gc
