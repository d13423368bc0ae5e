#pragma once

#include <cstring>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace gc {

class ComponentRegistry;
class Canvas;

// The layout of a UI scene object inside its parent's rectangle. Anchors are fractions of the
// parent (0 left or bottom, 1 right or top); the anchored position is the pivot's offset from
// the anchor point, the point between the anchors that the pivot's fractions pick; the size
// delta is the size beyond the anchors' span (the size itself when the anchors meet); the pivot
// is the point of this rectangle, in fractions of its size, that the anchored position places.
// Units are the canvas's, y up.
class UiRect : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 pivot{0.5f};

    // Where the last layout pass put it, in canvas units from the canvas's bottom-left.
    const Rect& rect() const { return rect_; }
    // In screen pixels from the screen's bottom-left; empty before the first pass.
    Rect screenRect() const;
    // The canvas of the last pass; empty for a rectangle that no canvas holds.
    Canvas* canvas() const { return canvas_.get(); }

    // Places the rectangle in `parent`. The layout pass calls it each frame; it computes only
    // when an input differs from the last time.
    void layOut(const Rect& parent, Canvas& canvas);

    // The rectangle that `parent` and these values give, with no caching.
    static Rect place(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot);

  private:
    struct Inputs {
        Rect parent;
        glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        // Bitwise: a few wide compares instead of fourteen float ones at every rectangle and
        // frame. Values alike but not bitwise (0 and -0) only cost a recompute.
        bool sameAs(const Inputs& other) const {
            return std::memcmp(this, &other, sizeof(Inputs)) == 0;
        }
    };
    static_assert(sizeof(Inputs) == 14 * sizeof(float), "no padding for the bitwise compare");
    Inputs inputs_{};
    bool laidOut_ = false;
    Rect rect_;
    Ref<Canvas> canvas_;
};

}  // namespace gc
