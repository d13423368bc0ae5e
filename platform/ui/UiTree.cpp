#include "platform/ui/UiTree.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace gc {

namespace {

std::vector<Ref<Component>> handlersOf(const SceneObject& o) {
    std::vector<Ref<Component>> out;
    for (const auto& c : o.components())
        if (dynamic_cast<const PointerHandler*>(c.get()))
            out.emplace_back(c.get());
    return out;
}

bool anyActive(const std::vector<Ref<Component>>& handlers) {
    for (const Ref<Component>& h : handlers)
        if (const Component* c = h.get(); c && c->activeAndEnabled())
            return true;
    return false;
}

}  // namespace

void UiTree::refresh(SceneObject& root, std::uint64_t structureVersion) {
    if (builtFor_ == structureVersion && root_.get() == &root)
        return;
    builtFor_ = structureVersion;
    root_ = &root;
    nodes_.clear();
    // The canvas's own object first: with a rectangle, it lays out like a child of the screen.
    add(root, -1);
}

void UiTree::add(SceneObject& o, int parent) {
    Node n;
    n.object = &o;
    n.rect = o.getComponent<UiRect>();
    n.parent = parent;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()))
            n.graphics.emplace_back(g);
    n.handlers = handlersOf(o);
    const int self = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(n));
    for (const auto& child : o.children())
        add(*child, self);
    nodes_[self].end = static_cast<int>(nodes_.size());
}

void UiTree::layOut(const Rect& canvasRect, Canvas& canvas) {
    scale_ = canvas.scale();
    // Parents come before their children, so each parent is placed by the time it is needed.
    // Hidden objects are placed too: a panel is in place the moment it is shown, and a
    // script's click on a hidden button lands where it would stand.
    for (Node& n : nodes_) {
        const Rect& parent = n.parent < 0 ? canvasRect : nodes_[n.parent].placed;
        if (UiRect* r = n.rect.get()) {
            r->layOut(parent, canvas);
            n.placed = r->rect();
        } else {
            n.placed = parent;
        }
    }
}

int UiTree::hitNode(glm::vec2 screen) const {
    // In drawing order, skipping hidden subtrees; the last hit lies on top.
    int topmost = -1;
    for (int i = 0, n = static_cast<int>(nodes_.size()); i < n;) {
        const Node& node = nodes_[i];
        const SceneObject* o = node.object.get();
        if (!o || !o->activeSelf()) {
            i = node.end;
            continue;
        }
        if (!node.graphics.empty() && node.rect && node.placed.scaled(scale_).contains(screen))
            for (const Ref<UiGraphic>& g : node.graphics)
                if (const UiGraphic* graphic = g.get();
                    graphic && graphic->acceptsPointer && graphic->enabled())
                    topmost = i;
        ++i;
    }
    return topmost;
}

SceneObject* UiTree::hitAt(glm::vec2 screen) const {
    const int i = hitNode(screen);
    return i < 0 ? nullptr : nodes_[i].object.get();
}

SceneObject* UiTree::targetAt(glm::vec2 screen) const {
    for (int i = hitNode(screen); i >= 0; i = nodes_[i].parent)
        if (anyActive(nodes_[i].handlers))
            return nodes_[i].object.get();
    return nullptr;
}

}  // namespace gc
