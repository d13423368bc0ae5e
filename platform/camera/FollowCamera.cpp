#include "platform/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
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

void FollowCamera::onEnable() {
    // A view switched to starts where it should be, not easing out from where it was left.
    shoulder_.snap();
    boom_.snap();
}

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
    // Cheapest first: the booms' ways are looked at only while all else stands.
    if (placingNow() != placed_ || shoulder_.easing() || boom_.easing() ||
        !shoulder_.wayUnchanged() || !boom_.wayUnchanged())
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
            lowestHeight,
            shoulderOffset};
}

glm::vec3 FollowCamera::head() const {
    return target.get()->transform().position() + glm::vec3(0, lookHeight, 0);
}

glm::vec3 FollowCamera::shoulderFor(float yawDegrees) const {
    const float y = glm::radians(yawDegrees);
    const glm::vec3 right(std::cos(y), 0, -std::sin(y));
    const float held = shoulder_.length() >= 0 ? shoulder_.length() : shoulderOffset;
    return head() + right * held;
}

glm::vec3 FollowCamera::pivot() const {
    return target.get() ? shoulderFor(yaw) : object().transform().position();
}

void FollowCamera::lookThrough(const glm::vec3& point) {
    Transform& t = object().transform();
    if (!target.get()) {
        if (glm::length(point - t.position()) > 0)
            t.lookAlong(point - t.position());
        return;
    }
    // The shoulder point turns with the view: a few rounds settle the heading that puts it
    // on the line to the point.
    float heading = yaw;
    glm::vec3 along = point - shoulderFor(heading);
    for (int round = 0; round < 4 && glm::length(along) > 1e-4f; ++round) {
        heading = glm::degrees(std::atan2(along.x, along.z));
        along = point - shoulderFor(heading);
    }
    if (glm::length(along) > 1e-4f)
        t.lookAlong(along);
}

CameraBoom::Settings FollowCamera::boomSettings() const {
    return {clearance, easeOutSpeed, ~ignoredLayers};
}

void FollowCamera::place() {
    // Taken before it moves: a target that moves with the camera must be followed again.
    placed_ = placingNow();
    Transform& t = object().transform();
    t.setEulerAngles({pitch, yaw, 0});
    placedRotation_ = t.rotation();
    if (const SceneObject* followed = target.get()) {
        const float dt = Time::frameTime();
        const CameraBoom::Settings settings = boomSettings();
        const glm::vec3 forward = t.forward();
        const glm::vec3 right = t.rotation() * glm::vec3(1, 0, 0);
        const glm::vec3 from = head();
        const glm::vec3 shoulder =
            shoulder_.hold(from, from + right * shoulderOffset, followed, dt, settings);
        float away = distance;
        if (forward.y > 0)
            away = std::clamp((lookHeight - lowestHeight) / forward.y, 0.0f, distance);
        t.setPosition(boom_.hold(shoulder, shoulder - forward * away, followed, dt, settings));
        if (Camera* view = object().getComponent<Camera>())
            view->leaveOut(glm::distance(t.position(), from) < hideTargetWithin ? target.get()
                                                                                : nullptr);
    }
    placed_.ownPlacement = t.lastWorldChange();
}

void FollowCamera::describe(ComponentRegistry& registry) {
    registry.describe<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("shoulderOffset", &FollowCamera::shoulderOffset)
        .field("turnSpeed", &FollowCamera::turnSpeed)
        .field("dragSpeed", &FollowCamera::dragSpeed)
        .field("lowestPitch", &FollowCamera::lowestPitch)
        .field("lowestHeight", &FollowCamera::lowestHeight)
        .field("highestPitch", &FollowCamera::highestPitch)
        .field("playerTurns", &FollowCamera::playerTurns)
        .field("clearance", &FollowCamera::clearance)
        .field("easeOutSpeed", &FollowCamera::easeOutSpeed)
        .field("ignoredLayers", &FollowCamera::ignoredLayers)
        .field("hideTargetWithin", &FollowCamera::hideTargetWithin)
        .state("pitch", &FollowCamera::pitch)
        .state("yaw", &FollowCamera::yaw);
}

}  // namespace gc
