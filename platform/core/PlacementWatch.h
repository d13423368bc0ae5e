#pragma once

#include <functional>
#include <utility>

#include "platform/core/Transform.h"

namespace gc {

// Hears the moves of one transform at a time: how a resting component learns that a placement
// it depends on changed. It may watch another object's transform, which may go first.
class PlacementWatch : public Transform::Watcher {
  public:
    explicit PlacementWatch(std::function<void()> moved) : moved_(std::move(moved)) {}
    ~PlacementWatch() { stop(); }
    PlacementWatch(const PlacementWatch&) = delete;
    PlacementWatch& operator=(const PlacementWatch&) = delete;

    // Not from inside a move's telling: a watcher mustn't leave a list that is being told.
    void watch(Transform& t) {
        if (watching() == &t)
            return;
        stop();
        t.addWatcher(*this);
    }
    void stop() {
        if (Transform* t = watching())
            t->removeWatcher(*this);
    }

    void worldMoved() override { moved_(); }

  private:
    std::function<void()> moved_;
};

}  // namespace gc
