#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"

namespace gc {

class AIVehicle;
class ComponentRegistry;

// A vehicle's wheel as drawn: a child of the vehicle at the wheel's middle, whose meshes roll
// with how far the vehicle goes along its own forward axis. A steered wheel also turns with the
// driver's steering while the player drives, and otherwise (traffic on its lanes, a car sliding
// after a crash) by the angle the vehicle's own turning asks of a wheel this far ahead of the
// opposite axle, so any vehicle's wheels look right whatever moves it.
class Wheel : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float radius = 0.35f;  // metres
    bool steers = false;
    float maxSteerAngle = 35;  // degrees either way, when the turning sets it

    // Readable state, in degrees: how far it has rolled (forward is positive) and its steer,
    // positive to the vehicle's right.
    float rolled = 0;
    float steer = 0;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    float steerFromTurning(float along, float turned) const;

    glm::vec3 lastPosition_{0.0f};
    glm::vec3 lastForward_{0.0f, 0.0f, 1.0f};
    ComponentCache<AIVehicle> vehicle_;
};

}  // namespace gc
