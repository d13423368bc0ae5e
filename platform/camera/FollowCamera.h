#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/camera/CameraBoom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Keeps its scene object behind and above a target, looking the way the player turns it: the
// look axes (keys) and dragging the pointer turn it. Whoever else turns it, such as a script's
// aim or the game copying another camera's angles, gives it the new direction to keep. It
// looks over the target's shoulder, and what stands between it and the target brings it in
// (see CameraBoom).
class FollowCamera : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float distance = 6;       // behind the point looked at
    float lookHeight = 1.6f;  // that point, above the target's origin
    // That point, this far to the right of the target: the target stands aside, low in the
    // view, and the view's centre looks past it.
    float shoulderOffset = 0;
    float turnSpeed = 120;    // degrees a second at full look axis
    float dragSpeed = 0.25f;  // degrees a pixel of drag
    float lowestPitch = -30;  // looking up
    float highestPitch = 70;  // looking down
    // Looking up, it comes in closer rather than sink below this height over the target's
    // origin, into the ground.
    float lowestHeight = 0.5f;
    bool playerTurns = true;
    float clearance = 0.25f;  // kept from what is in the way, more than the near plane needs
    float easeOutSpeed = 6;   // metres a second, back out once the way clears
    int ignoredLayers = 0;    // layers that never stand in the way (the target's own)
    // Pushed nearer than this to the point above the target, the view leaves the target out
    // rather than show it from inside.
    float hideTargetWithin = 0.9f;

    // Degrees: pitch (positive looks down) and heading; they start as the object is turned.
    float pitch = 0;
    float yaw = 0;

    // The point it turns about and looks at: above the target and over its shoulder, or
    // itself without a target.
    glm::vec3 pivot() const;
    // Turns it so that, placed again about its pivot, its centre line passes through `point`.
    void lookThrough(const glm::vec3& point);

  protected:
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void adoptCurrentDirection();
    void place();
    glm::vec3 head() const;
    glm::vec3 shoulderFor(float yawDegrees) const;
    CameraBoom::Settings boomSettings() const;

    // What the last placing was worked out from; while none of it changes, nor anything along
    // the booms' ways, the camera stays.
    struct Placing {
        const SceneObject* target;
        std::uint64_t targetPlacement;
        std::uint64_t ownPlacement;  // after it was placed

        float pitch, yaw, distance, lookHeight, lowestHeight, shoulderOffset;
        bool operator==(const Placing&) const = default;
    };
    Placing placingNow() const;

    Placing placed_{};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    CameraBoom shoulder_;  // from the head out to the shoulder point
    CameraBoom boom_;      // from there back to the camera
};

}  // namespace gc
