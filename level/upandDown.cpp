/*
 * Moves its object up and down between two heights taken from its starting position. onFirstFrame
 * has to run first, since it caches the transform and the limits that onFrame uses. After that
 * goUp and goDown, of which one is true at a time, carry the direction from frame to frame.
 */
#include "level/upandDown.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void upandDown::onFirstFrame() {
    trs = &object().transform();
    initialPos = trs->position();
    // An object that starts at y 5 travels between 3 and 7.
    upValue = initialPos.y + 2;
    downValue = initialPos.y - 2;
}

void upandDown::onFrame() {
    // Speed is in units per second, so the pace doesn't depend on the frame rate: at speed 1 the 4
    // units one way take about 4 seconds.
    const float step = speed * Time::frameTime();
    // Both halves run in one frame, so the turn at the top already takes a step down.
    if (goUp && trs->position().y < upValue) {
        trs->setPosition(trs->position() + glm::vec3(0, step, 0));
        // The step isn't clamped: with the limit at 7, a step of 0.2 from 6.9 reaches 7.1, and the
        // second half brings it back to 6.9 in the same frame.
        if (trs->position().y >= upValue) {
            goUp = false;
            goDown = true;
        }
    }
    if (goDown && trs->position().y > downValue) {
        trs->setPosition(trs->position() - glm::vec3(0, step, 0));
        // After this turn the climb waits for the next frame, because the upward half has already
        // been passed.
        if (trs->position().y <= downValue) {
            goUp = true;
            goDown = false;
        }
    }
}

void upandDown::describe(ComponentRegistry& registry) {
    registry.describe<upandDown>("upandDown")
        .state("initialPos", &upandDown::initialPos)
        .state("upValue", &upandDown::upValue)
        .state("downValue", &upandDown::downValue)
        .field("speed", &upandDown::speed)
        .state("goUp", &upandDown::goUp)
        .state("goDown", &upandDown::goDown);
}

}  // namespace gc
