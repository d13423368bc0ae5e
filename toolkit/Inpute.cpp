/*
 * Classifies presses by the place and time they leave in one shared state, and turns touches into
 * pan and zoom. Initialize has to measure the screen before the tap distance and the boundaries
 * mean anything. OnInputDown records the point that InputType later measures travel from, and that
 * same point is the centre about which an out-of-range zoom eases back.
 */
#include "toolkit/Inpute.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "toolkit/Code.h"

namespace gc {

namespace {

InputState& input() {
    return InputState::current();
}

// The share of the way still to go that an easing covers this frame.
float easing(float perSecond) {
    // At 60 frames a second a rate of 10 covers a sixth of the way each frame. The cap stops a
    // long frame from overshooting: 0.2 s would otherwise give 2, twice the distance left.
    return std::min(perSecond * Time::frameTime(), 1.0f);
}

}  // namespace

glm::vec3 Inpute::toWorld(glm::vec2 screen) {
    const Camera* camera = Camera::active();
    return camera ? camera->screenToWorld(glm::vec3(screen, 0.0f), input().screenSize())
                  : glm::vec3(screen, 0.0f);
}

void Inpute::reset() {
    SCREEN_SIZE = glm::vec2(0.0f);
    minZoom = kMinZoom;
    maxZoom = kMaxZoom;
    zoomSpeed = kZoomSpeed;
    state_ = {};
}

void Inpute::Initialize() {
    const glm::vec3 low = toWorld({0.0f, 0.0f});
    const glm::vec3 high = toWorld(input().screenSize());
    SCREEN_SIZE = state_.INPUT_AREA = glm::vec2(high - low);
    // In pixels, as the pointer positions are: 160 dots per inch give 8.
    state_.MIN_SWIPE_DISTANCE = input().dpi() * 0.05f;
}

void Inpute::OnInputDown() {
    state_.firstPosition = input().pointerPosition();
    state_.skip = 0;
}

void Inpute::OnInputUp() {
    state_.skip = 1;
}

// Held fingers and travel are ruled out before the timing is looked at, so a drag leaves the last
// tap's place and time as they were.
Click Inpute::InputType() {
    // A finger still held is in some phase other than ended.
    if (!input().heldTouches().empty())
        return Click::Drag;
    const glm::vec2 pointer = input().pointerPosition();
    if (glm::distance(pointer, state_.firstPosition) >= state_.MIN_SWIPE_DISTANCE)
        return Click::Drag;
    // Real time: while the game is paused its clock stands still, and every later tap at the
    // same spot would count as the second of a double tap.
    if (Time::realTime() - state_.lastTapTime <= DOUBLE_TAP_WAIT &&
        glm::distance(pointer, state_.lastPosition) < state_.MIN_SWIPE_DISTANCE)
        return Click::DoubleTap;
    // Only a single tap is recorded. After a double tap these still describe the first one, and a
    // third press is timed from there.
    state_.lastPosition = pointer;
    state_.lastTapTime = Time::realTime();
    return Click::Tap;
}

void Inpute::WaitInputType(Component& host, std::function<void(Click)> action) {
    switch (InputType()) {
        case Click::Tap:
            // The handle is kept so that a second tap can stop this call before it reports the
            // first.
            state_.doubleClickWait =
                Code::WaitAndCall(host, DOUBLE_TAP_WAIT, [action] { action(Click::Tap); });
            break;
        case Click::DoubleTap:
            state_.doubleClickWait.stop();
            action(Click::DoubleTap);
            break;
        default:
            break;
    }
}

glm::vec2 Inpute::Drag() {
    if (input().heldTouches().empty())
        return glm::vec2(0.0f);
    // Both components are divided by the width, so equal finger travel gives equal values on
    // either axis: 108 pixels on a screen 1080 wide are 0.1.
    return input().pointerDrag() / input().screenSize().x;
}

float Inpute::Zoom(Transform*, Transform*) {
    const std::vector<glm::vec2> fingers = input().heldTouchPositions();
    if (fingers.size() < 2)
        return 0.0f;
    const float d = glm::distance(glm::vec2(toWorld(fingers[0])), glm::vec2(toWorld(fingers[1])));
    const float old = std::exchange(state_.lastZoom, d);
    // The spread is stored on every call, but a difference is returned only once skip is negative.
    // After OnInputDown that drops one reading, after OnInputUp two, so a new pinch isn't measured
    // against the spread of an earlier one.
    if (state_.skip < 0)
        return d - old;
    --state_.skip;
    return 0.0f;
}

void Inpute::ZoomingBackToBoundaries(Transform& target, Transform& content) {
    const float s = target.localScale().x;
    float goal;
    if (s < minZoom) {
        goal = minZoom;
    } else if (s > maxZoom) {
        goal = maxZoom;
    } else {
        // The scale is within its limits, but a return to the centre begun while it was too small
        // may still be under way.
        RePosition(target);
        return;
    }
    const float v = s + (goal - s) * easing(10.0f);
    const glm::vec3 at = toWorld(state_.firstPosition);
    SetTargetOnZoom(target, content, v, glm::vec2(at));
    RePosition(target);
}

// Scales about `position`, given in the space of the target's local position, so that the point
// there stays put. With the target at x 0, scale 1, position 10 and value 2, the target moves to
// 10, the content to -10, and folding the content back puts the target at 10 - 10 * 2 = -10; what
// was at 10 is still at 10.
void Inpute::SetTargetOnZoom(Transform& target, Transform& content, float value,
                             glm::vec2 position) {
    glm::vec3 t = target.localPosition();
    const glm::vec2 offset = glm::vec2(t) - position;
    target.setLocalPosition({t.x - offset.x, t.y - offset.y, t.z});
    const glm::vec3 c = content.localPosition();
    const glm::vec2 moved = offset / target.localScale().x;
    content.setLocalPosition({c.x + moved.x, c.y + moved.y, c.z});
    target.setLocalScale(glm::vec3(value));
    if (target.localScale().x < 0.03f)
        target.setLocalScale({0.03f, 0.03f, 1.0f});
    else if (target.localScale().x > 100.0f)
        target.setLocalScale({100.0f, 100.0f, 1.0f});
    const glm::vec3 q = content.localPosition();
    content.setLocalPosition({0.0f, 0.0f, q.z});
    t = target.localPosition();
    // Read back rather than taken from `value`, which the limits above may have replaced.
    const float scale = target.localScale().x;
    target.setLocalPosition({t.x + q.x * scale, t.y + q.y * scale, t.z});
}

void Inpute::RePosition(Transform& target) {
    if (state_.rePosition) {
        glm::vec3 p = target.position();
        if (p.x != 0.0f)
            p.x += (0.0f - p.x) * easing(20.0f);
        if (p.y != 0.0f)
            p.y += (0.0f - p.y) * easing(20.0f);
        target.setPosition(p);
        if (std::fabs(p.x) < 0.01f)
            state_.rePosition = false;
    }
    // Set here, the flag takes effect from the next call and outlasts the zoom's own recovery.
    if (target.localScale().x < minZoom - 0.01f && !state_.rePosition)
        state_.rePosition = true;
}

TouchDirection Inpute::GetTouchDirection(glm::vec2 d) {
    if (std::fabs(d.x) > std::fabs(d.y))
        return d.x >= 0 ? TouchDirection::Right : TouchDirection::Left;
    return d.y >= 0 ? TouchDirection::Up : TouchDirection::Down;
}

void Inpute::SetBoundaries(Transform& target) {
    const glm::vec3 scale = target.localScale();
    // Half the scaled screen is added to the input area: for a screen 10 wide at scale 2, x may
    // run from -20 to 20.
    const glm::vec2 h = SCREEN_SIZE / 2.0f * glm::vec2(scale.x, scale.y);
    const glm::vec2 low = -state_.INPUT_AREA - h;
    const glm::vec2 high = state_.INPUT_AREA + h;
    glm::vec3 p = target.position();
    for (int axis = 0; axis < 2; ++axis) {
        if (p[axis] < low[axis])
            p[axis] = low[axis];
        else if (p[axis] > high[axis])
            p[axis] = high[axis];
    }
    target.setPosition(p);
}

}  // namespace gc
