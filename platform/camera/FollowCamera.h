#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Keeps its scene object behind and above a target, looking the way the player turns it: the
// look axes (keys) and dragging the pointer turn it. Whoever else turns it, such as a script's
// aim or the game copying another camera's angles, gives it the new direction to keep.
class FollowCamera : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float distance = 6;       // behind the point looked at
    float lookHeight = 1.6f;  // that point, above the target's origin
    float turnSpeed = 120;    // degrees a second at full look axis
    float dragSpeed = 0.25f;  // degrees a pixel of drag
    float lowestPitch = -30;  // looking up
    float highestPitch = 70;  // looking down
    // Looking up, it comes in closer rather than sink below this height over the target's
    // origin, into the ground.
    float lowestHeight = 0.5f;
    bool playerTurns = true;

    // Degrees: pitch (positive looks down) and heading; they start as the object is turned.
    float pitch = 0;
    float yaw = 0;

    // The point it turns about and looks at: above the target, or itself without one.
    glm::vec3 pivot() const;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void adoptCurrentDirection();
    void place();

    // What the last placing was worked out from; while none of it changes, the camera stays.
    struct Placing {
        const SceneObject* target;
        std::uint64_t targetPlacement;
        std::uint64_t ownPlacement;  // after it was placed
        float pitch, yaw, distance, lookHeight, lowestHeight;
        bool operator==(const Placing&) const = default;
    };
    Placing placingNow() const;

    Placing placed_{};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gc
