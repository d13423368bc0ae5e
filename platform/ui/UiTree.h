#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Rect.h"

namespace gc {

class Canvas;
class UiGraphic;
class UiRect;

// A canvas's objects flattened in drawing order, with what layout and hit-testing need of
// each already looked up, so that a frame's pass and a finger's hit test cost no searching
// through components. Built again only when the hierarchy has changed; what can change
// without that (active flags, enabled flags, values) is read as it is at each use.
class UiTree {
  public:
    // Builds the tree under `root` again unless the engine's hierarchy is as it was.
    void refresh(SceneObject& root, std::uint64_t structureVersion);
    void layOut(const Rect& canvasRect, Canvas& canvas);

    // The topmost object active in the hierarchy whose graphic takes pointers at `screen`.
    SceneObject* hitAt(glm::vec2 screen) const;
    // What takes the events of the hit object: itself or its nearest ancestor with an
    // active handler, up to the canvas; none when only graphics without one are hit there.
    SceneObject* targetAt(glm::vec2 screen) const;

  private:
    struct Node {
        Ref<SceneObject> object;
        Ref<UiRect> rect;  // empty: the node passes its parent's rectangle on
        int parent = -1;   // -1: the canvas
        int end = 0;       // one past the last node of its subtree
        std::vector<Ref<UiGraphic>> graphics;
        std::vector<Ref<Component>> handlers;
        Rect placed;  // where this pass put it, canvas units
    };
    void add(SceneObject& o, int parent);
    int hitNode(glm::vec2 screen) const;

    std::vector<Node> nodes_;
    Ref<SceneObject> root_;
    std::uint64_t builtFor_ = ~std::uint64_t{0};
    float scale_ = 1.0f;
};

}  // namespace gc
