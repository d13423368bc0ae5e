/*
 * Supplies the matrices for drawing the scene and the reverse path from a screen point to a world
 * point, both from the scene object's transform. Enabled cameras form a shared stack whose last
 * entry is the active one, so disabling it hands the view back to the one enabled before. The
 * projection and screenToWorld() read the same lens fields and must stay in agreement, or taps
 * would miss what is drawn.
 */
#include "platform/camera/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

Camera::~Camera() {
    // The list holds plain pointers, so a camera must be off it before its memory goes.
    std::erase(enabled_, this);
}

Camera* Camera::active() {
    return enabled_.empty() ? nullptr : enabled_.back();
}

void Camera::onEnable() {
    // Removed first so that a camera is listed once and enabling it again moves it to the top.
    std::erase(enabled_, this);
    enabled_.push_back(this);
}

void Camera::onDisable() {
    std::erase(enabled_, this);
}

glm::vec3 Camera::position() const {
    return object().transform().position();
}

glm::vec3 Camera::forward() const {
    return object().transform().forward();
}

glm::mat4 Camera::view() const {
    // Only position and rotation enter the view; the object's scale is left out.
    const Transform& t = object().transform();
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our objects face +z; a view looks down -z. Flipping z keeps +x on the right.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::mat4 Camera::projection(float aspect) const {
    if (orthographic) {
        // orthographicSize is half the height: 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::screenToWorld(const glm::vec3& screenPoint, glm::vec2 screenSize) const {
    // Written as a negation so that a NaN size is caught too, not just zero or negative ones.
    if (!(screenSize.x > 0) || !(screenSize.y > 0))
        return position();
    const float aspect = screenSize.x / screenSize.y;
    // -1 to 1 across the screen, then onto the plane screenPoint.z ahead of the camera.
    const glm::vec2 ndc = glm::vec2(screenPoint) / screenSize * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, screenPoint.z};
    } else {
        // The view widens with distance: at 60 degrees and z = 10 half the height is about 5.77,
        // so a point on the top edge lands that far above the axis. At z = 0 every point falls on
        // the camera.
        const float halfHeight = std::tan(glm::radians(fieldOfView) / 2) * screenPoint.z;
        local = {ndc.x * halfHeight * aspect, ndc.y * halfHeight, screenPoint.z};
    }
    const Transform& t = object().transform();
    return t.position() + t.rotation() * local;
}

void Camera::describe(ComponentRegistry& registry) {
    registry.describe<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace gc
