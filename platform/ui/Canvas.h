#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiTree.h"

namespace gc {

class ComponentRegistry;

// The root of a UI: it covers the screen, and its units are the reference resolution's pixels
// scaled to the screen by width, by height, or a blend of both, so one layout serves a tall
// phone and a 4:3 tablet alike. A canvas inside another lays out as a plain rectangle of it.
class Canvas : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales by width, 1 by height; between them the scales blend geometrically.
    float matchHeight = 0.0f;
    // Higher draws above lower and takes pointers first; equal ones in the order they came.
    int sortOrder = 0;

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float scaleFor(glm::vec2 screen) const;
    // Of the last layout pass.
    float scale() const { return scale_; }
    // The whole canvas in its units, from (0, 0).
    const Rect& rect() const { return rect_; }

    // Lays out every rectangle under the canvas, shown or hidden.
    void layOut(glm::vec2 screen);
    // Its objects as the last layout pass saw them.
    const UiTree& tree() const { return tree_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float scale_ = 1.0f;
    Rect rect_;
    UiTree tree_;
};

}  // namespace gc
