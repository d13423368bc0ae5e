#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/Ref.h"
#include "platform/core/WakingField.h"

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
// Parked and standing still, it rests from the steps until it moves, its drivingStatus is
// written or it is enabled again.
class AIVehicle : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    static constexpr int kDrivenByPlayer = 3;
    static constexpr int kParkedOff = 0;

    AIVehicle();
    ~AIVehicle() override;

    WakingField<int> drivingStatus{*this, kParkedOff};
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
    float speed = 0;     // forwardSpeed as of the last physics step, for scripts and gauges
    float steering = 0;  // degrees the front wheels are turned to the right, as of that step

  protected:
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

  private:
    bool ready();
    void build(RigidBody& body, PhysicsWorld& world);
    void tearDown();
    void applyControls();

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
