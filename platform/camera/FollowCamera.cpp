#include "platform/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

// Degrees in (-180, 180], so that a pitch read back as 350 is -10.
float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}

}  // namespace

void FollowCamera::onFirstFrame() {
    adoptCurrentDirection();
    place();
}

void FollowCamera::adoptCurrentDirection() {
    const glm::vec3 e = object().transform().eulerAngles();
    pitch = std::clamp(signedAngle(e.x), lowestPitch, highestPitch);
    yaw = e.y;
}

void FollowCamera::onFrame() {
    // Turned by someone else since the last frame: go on from there. Compared as set, which
    // spares two angle conversions a frame.
    const Transform& t = object().transform();
    if (t.lastWorldChange() != placed_.ownPlacement && t.rotation() != placedRotation_)
        adoptCurrentDirection();
    const float dt = Time::frameTime();
    // Nothing turns while the game stands still, drags included.
    if (playerTurns && dt > 0) {
        const InputState& input = InputState::current();
        const glm::vec2 drag = input.pointerDrag();
        yaw += input.actions().axis(Axis::LookX) * turnSpeed * dt + drag.x * dragSpeed;
        // Dragging up, or the look axis up, raises the view.
        pitch -= input.actions().axis(Axis::LookY) * turnSpeed * dt + drag.y * dragSpeed;
        pitch = std::clamp(pitch, lowestPitch, highestPitch);
        yaw = std::fmod(yaw, 360.0f);
        if (yaw < 0)
            yaw += 360;
    }
    if (placingNow() != placed_)
        place();
}

FollowCamera::Placing FollowCamera::placingNow() const {
    const SceneObject* followed = target.get();
    return {followed,
            followed ? followed->transform().lastWorldChange() : 0,
            object().transform().lastWorldChange(),
            pitch,
            yaw,
            distance,
            lookHeight,
            lowestHeight};
}

glm::vec3 FollowCamera::pivot() const {
    const SceneObject* followed = target.get();
    return followed ? followed->transform().position() + glm::vec3(0, lookHeight, 0)
                    : object().transform().position();
}

void FollowCamera::place() {
    // Taken before it moves: a target that moves with the camera must be followed again.
    placed_ = placingNow();
    Transform& t = object().transform();
    t.setEulerAngles({pitch, yaw, 0});
    placedRotation_ = t.rotation();
    if (target.get()) {
        const glm::vec3 forward = t.forward();
        float away = distance;
        if (forward.y > 0)
            away = std::clamp((lookHeight - lowestHeight) / forward.y, 0.0f, distance);
        t.setPosition(pivot() - forward * away);
    }
    placed_.ownPlacement = t.lastWorldChange();
}

void FollowCamera::describe(ComponentRegistry& registry) {
    registry.describe<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("turnSpeed", &FollowCamera::turnSpeed)
        .field("dragSpeed", &FollowCamera::dragSpeed)
        .field("lowestPitch", &FollowCamera::lowestPitch)
        .field("lowestHeight", &FollowCamera::lowestHeight)
        .field("highestPitch", &FollowCamera::highestPitch)
        .field("playerTurns", &FollowCamera::playerTurns)
        .state("pitch", &FollowCamera::pitch)
        .state("yaw", &FollowCamera::yaw);
}

}  // namespace gc
