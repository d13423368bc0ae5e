#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/Ref.h"

class btActionInterface;
class btRaycastVehicle;
class btRigidBody;
class btVehicleRaycaster;

namespace gc {

class ComponentRegistry;
class PhysicsWorld;
class RigidBody;

// A drivable car or motorbike on the rigid body of its object. Wheels on springs hold the
// body up and grip the ground; driven by the player, it answers the throttle, brake and
// steering of the controls, and parked it holds its brakes. The object's +z is forward and
// +x to its right. A motorbike runs on two wheels in line and is held upright.
//
// Parked and standing still, it rests from the steps until it moves or is enabled again; code
// that changes drivingStatus wakes it.
class AIVehicle : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    static constexpr int kDrivenByPlayer = 3;
    static constexpr int kParkedOff = 0;

    AIVehicle();
    ~AIVehicle() override;

    int drivingStatus = kParkedOff;
    bool isMotorbike = false;
    float engineForce = 6000;  // newtons at full throttle
    float brakeForce = 120;    // at full brake; parked, it always holds this much
    float maxSteerAngle = 30;  // degrees, at full lock
    float wheelRadius = 0.35f;
    float wheelBase = 2.7f;    // between the axles
    float trackWidth = 1.5f;   // between a car's left and right wheels
    float wheelHeight = 0.6f;  // where the springs meet the body, above the object's origin
    float suspensionLength = 0.4f;
    float suspensionStiffness = 30;  // of all the springs together, per kilogram carried

    // Along its own forward axis, metres per second; negative when reversing.
    float forwardSpeed() const;
    float speed = 0;  // forwardSpeed as of the last physics step, for scripts and gauges

  protected:
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

  private:
    bool ready();
    void build(RigidBody& body, PhysicsWorld& world);
    void tearDown();
    // Each tells whether anything changed since the step before.
    bool stepSpeed();
    bool applyControls();

    // The forward speed as last worked out, and what from: a vehicle standing still keeps
    // its velocity and its placement, so it needn't work it out again.
    struct KnownSpeed {
        const RigidBody* body;
        std::uint64_t placement;
        glm::vec3 velocity;
        float speed;
    };
    std::optional<KnownSpeed> knownSpeed_;
    // What the wheels were last given; the same again changes nothing.
    struct WheelControls {
        float steerAngle;
        float engineForce;
        float brake;
        int drivenWheels;
        bool operator==(const WheelControls&) const = default;
    };
    std::optional<WheelControls> wheelControls_;
    PlacementWatch placement_;  // while it rests

    Ref<RigidBody> body_;
    ComponentCache<RigidBody> bodyLookup_;  // asked at every step
    btRigidBody* chassis_ = nullptr;        // compared with the body's, never used once it differs
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<btActionInterface> action_;
};

}  // namespace gc
