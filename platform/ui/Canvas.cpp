/*
 * Fits a canvas to the screen and enrols it with the current UiSystem while it is enabled. A
 * layout pass settles the scale first, since the canvas rectangle is derived from it, and
 * refreshes the tree before placing anything in it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiSystem.h"

namespace gc {

namespace {

bool insideAnotherCanvas(const SceneObject& o) {
    // Starts at the parent, so a canvas never counts itself.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return true;
    return false;
}

}  // namespace

// Blends the two ratios as logarithms, so halfway between them is their geometric mean: a 2560x720
// screen against 1280x720 gives ratios 2 and 1, and matchHeight 0.5 yields about 1.41. The floors
// of 1 keep the logarithms and divisions finite.
float Canvas::scaleFor(glm::vec2 screen) const {
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    const float m = std::clamp(matchHeight, 0.0f, 1.0f);
    const float byWidth = std::log(std::max(screen.x, 1.0f) / ref.x);
    const float byHeight = std::log(std::max(screen.y, 1.0f) / ref.y);
    return std::exp(byWidth + (byHeight - byWidth) * m);
}

void Canvas::layOut(glm::vec2 screen) {
    scale_ = scaleFor(screen);
    // Screen pixels become canvas units here: 2560x720 at scale 2 is a rectangle of 1280x360.
    rect_ = {glm::vec2(0.0f), screen / scale_};
    tree_.refresh(object(), Engine::current().structureVersion());
    tree_.layOut(rect_, *this);
}

void Canvas::onEnable() {
    // Only an outermost canvas is added.
    if (UiSystem* ui = UiSystem::current(); ui && !insideAnotherCanvas(object()))
        ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::current())
        ui->removeCanvas(*this);
}

void Canvas::describe(ComponentRegistry& registry) {
    registry.describe<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchHeight", &Canvas::matchHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace gc
