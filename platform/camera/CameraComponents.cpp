/*
 * Enters the camera components in the registry under the names given here, tying each name to a
 * pointer to the member it stands for. The names are plain strings, so renaming a member does not
 * change its registered name.
 */
#include "platform/camera/CameraComponents.h"

#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeCameraComponents(ComponentRegistry& registry) {
    registry.describe<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
    // The pitch and yaw go in through state() rather than field(): FollowCamera rewrites both as
    // it runs, from the object's rotation and the player's input, while it only reads the tuning
    // values above them.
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
        .state("pitch", &FollowCamera::pitch)
        .state("yaw", &FollowCamera::yaw);
}

}  // namespace gc
