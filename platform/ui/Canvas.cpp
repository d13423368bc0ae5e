#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace gc {

namespace {

void layOutChildren(SceneObject& o, const Rect& parent, Canvas& canvas) {
    // Hidden objects too: a panel is in place the moment it is shown, and a script's click
    // on a hidden button lands where it would stand.
    for (const auto& child : o.children()) {
        // An object without a rectangle passes its parent's on to its children.
        Rect r = parent;
        if (UiRect* u = child->getComponent<UiRect>()) {
            u->layOut(parent, canvas);
            r = u->rect();
        }
        layOutChildren(*child, r, canvas);
    }
}

bool insideAnotherCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return true;
    return false;
}

}  // namespace

float Canvas::scaleFor(glm::vec2 screen) const {
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    const float m = std::clamp(matchHeight, 0.0f, 1.0f);
    const float byWidth = std::log(std::max(screen.x, 1.0f) / ref.x);
    const float byHeight = std::log(std::max(screen.y, 1.0f) / ref.y);
    return std::exp(byWidth + (byHeight - byWidth) * m);
}

void Canvas::layOut(glm::vec2 screen) {
    scale_ = scaleFor(screen);
    rect_ = {glm::vec2(0.0f), screen / scale_};
    Rect own = rect_;
    if (UiRect* u = object().getComponent<UiRect>()) {
        u->layOut(rect_, *this);
        own = u->rect();
    }
    layOutChildren(object(), own, *this);
}

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::current(); ui && !insideAnotherCanvas(object()))
        ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::current())
        ui->removeCanvas(*this);
}

}  // namespace gc
