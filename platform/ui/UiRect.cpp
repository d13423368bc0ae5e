/*
 * Turns anchors, offsets and pivot into a rectangle in canvas units and keeps it until an input
 * changes. Screen pixels are worked out from it on request, so a change of canvas scale alone
 * needs no new placing.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace gc {

Rect UiRect::place(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot) {
    const glm::vec2 low = parent.min + parent.size * anchorMin;
    const glm::vec2 high = parent.min + parent.size * anchorMax;
    const glm::vec2 size = high - low + sizeDelta;
    // With a parent 200 wide from 0, anchors 0 and 1, size delta -20 and pivot 0.5, the size is
    // 180, the pivot lands at 100 and the left edge at 10.
    const glm::vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    return {pivotAt - size * pivot, size};
}

Rect UiRect::screenRect() const {
    const Canvas* c = canvas_.get();
    return c ? rect_.scaled(c->scale()) : Rect{};
}

void UiRect::layOut(const Rect& parent, Canvas& canvas) {
    // Set before the early return: a rectangle moved to another canvas with equal inputs must
    // still take that canvas's scale.
    if (canvas_.get() != &canvas)
        canvas_ = &canvas;
    const Inputs now{parent, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot};
    if (laidOut_ && now.sameAs(inputs_))
        return;
    inputs_ = now;
    laidOut_ = true;
    rect_ = place(parent, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);
}

void UiRect::describe(ComponentRegistry& registry) {
    registry.describe<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("pivot", &UiRect::pivot);
}

}  // namespace gc
