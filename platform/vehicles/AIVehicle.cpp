#include "platform/vehicles/AIVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

// Below this forward speed the brake pedal drives backwards.
constexpr float kReverseBelowSpeed = 1.0f;
constexpr float kReversePower = 0.5f;

// Wheel rays see the ground and what stands on it: not the vehicle itself, not triggers.
class GroundRaycaster : public btVehicleRaycaster {
  public:
    GroundRaycaster(btDynamicsWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& from, const btVector3& to, const btCollisionObject& self)
                : ClosestRayResultCallback(from, to), self(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return ClosestRayResultCallback::needsCollision(proxy) && o != &self &&
                       o->hasContactResponse();
            }
            const btCollisionObject& self;
        } ray(from, to, self_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit())
            return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        // The vehicle pushes against what it stands on; a fixed collider is no body, so it
        // stands on Bullet's shared fixed one.
        btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
        return ground ? ground : &btTypedConstraint::getFixedBody();
    }

  private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
};

// Runs the wheels inside each world step, when the vehicle says they may run.
class WheelsAction : public btActionInterface {
  public:
    explicit WheelsAction(std::function<void(float)> step) : step_(std::move(step)) {}
    void updateAction(btCollisionWorld*, btScalar seconds) override { step_(seconds); }
    void debugDraw(btIDebugDraw*) override {}

  private:
    std::function<void(float)> step_;
};

}  // namespace

AIVehicle::AIVehicle() : placement_([this] { wake(); }) {}

AIVehicle::~AIVehicle() {
    tearDown();
}

void AIVehicle::onEnable() {
    ready();
}

void AIVehicle::onDisable() {
    placement_.stop();
    tearDown();
}

float AIVehicle::forwardSpeed() const {
    if (!body_)
        return 0;
    const glm::vec3 forward = object().transform().rotation() * glm::vec3(0, 0, 1);
    return glm::dot(body_->velocity(), forward);
}

// The wheels are built on the body as it is in the world now; a body made again (disabled
// and enabled) gets new wheels.
bool AIVehicle::ready() {
    RigidBody* body = bodyLookup_.of(object());
    btRigidBody* chassis = body ? body->bulletBody() : nullptr;
    if (vehicle_ && chassis == chassis_ && body == body_.get())
        return chassis != nullptr;
    tearDown();
    if (!chassis)
        return false;
    build(*body, PhysicsWorld::current());
    return true;
}

void AIVehicle::build(RigidBody& body, PhysicsWorld& world) {
    body_ = &body;
    chassis_ = body.bulletBody();
    world_ = &world;
    if (isMotorbike)
        body.setKeepUpright(true);

    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's stiffness is each spring's: two wheels carry what four would.
    const int wheelCount = isMotorbike ? 2 : 4;
    tuning.m_suspensionStiffness = suspensionStiffness * 4 / wheelCount;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_suspensionDamping = 2.3f;
    tuning.m_frictionSlip = 3;
    tuning.m_maxSuspensionTravelCm = suspensionLength * 100;
    // Room for the whole weight on one wheel, and for landing on it.
    tuning.m_maxSuspensionForce = body.mass() * 9.81f * 4;
    raycaster_ = std::make_unique<GroundRaycaster>(world.bulletWorld(), *chassis_);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);

    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);  // this way round, the engine drives towards +z
    const float front = wheelBase / 2;
    const float side = isMotorbike ? 0 : trackWidth / 2;
    auto wheel = [&](float x, float z, bool steered) {
        btWheelInfo& w = vehicle_->addWheel(btVector3(x, wheelHeight, z), down, axle,
                                            suspensionLength, wheelRadius, tuning, steered);
        w.m_rollInfluence = 0.1f;
    };
    if (isMotorbike) {
        wheel(0, front, true);
        wheel(0, -front, false);
    } else {
        wheel(-side, front, true);
        wheel(side, front, true);
        wheel(-side, -front, false);
        wheel(side, -front, false);
    }
    action_ = std::make_unique<WheelsAction>([this](float seconds) {
        // A parked, kinematic or sleeping body has nothing for the wheels to do.
        if (body_ && body_->bulletBody() == chassis_ && !body_->isKinematic() &&
            chassis_->isActive())
            vehicle_->updateVehicle(seconds);
    });
    world.bulletWorld().addAction(action_.get());
}

void AIVehicle::tearDown() {
    if (action_ && world_ && Engine::exists() &&
        PhysicsWorld::of(Engine::current().scene()) == world_)
        world_->bulletWorld().removeAction(action_.get());
    action_.reset();
    vehicle_.reset();
    raycaster_.reset();
    body_ = nullptr;
    chassis_ = nullptr;
    world_ = nullptr;
}

void AIVehicle::onPhysicsStep() {
    speed = forwardSpeed();
    if (!ready())
        return;
    applyControls();
    // Parked with its body still, nothing but a move can give it work. Ready, it has its body.
    const bool still = body_->isKinematic() || body_->sleeping();
    if (drivingStatus != kDrivenByPlayer && still) {
        placement_.watch(object().transform());
        rest();
    } else {
        placement_.stop();
    }
}

void AIVehicle::applyControls() {
    float throttle = 0;
    float brake = 1;
    float steer = 0;
    if (drivingStatus == kDrivenByPlayer) {
        const ActionMap& controls = InputState::current().actions();
        throttle = controls.axis(Axis::Throttle);
        brake = controls.axis(Axis::Brake);
        steer = controls.axis(Axis::Steer);
        if (throttle != 0 || brake != 0 || steer != 0)
            chassis_->activate(true);
    }
    float force = throttle * engineForce;
    if (drivingStatus == kDrivenByPlayer && brake > 0 && throttle == 0 &&
        forwardSpeed() < kReverseBelowSpeed) {
        force = -brake * engineForce * kReversePower;
        brake = 0;
    }
    steering = steer * maxSteerAngle;
    const float steerAngle = glm::radians(steering);
    const int drivenWheels = isMotorbike ? 1 : 2;  // the rear ones
    const int wheels = vehicle_->getNumWheels();
    for (int i = 0; i < wheels; ++i) {
        const bool steered = vehicle_->getWheelInfo(i).m_bIsFrontWheel;
        const bool driven = i >= wheels - drivenWheels;
        vehicle_->setSteeringValue(steered ? steerAngle : 0, i);
        vehicle_->applyEngineForce(driven ? force / drivenWheels : 0, i);
        vehicle_->setBrake(brake * brakeForce, i);
    }
}

void AIVehicle::describe(ComponentRegistry& registry) {
    registry.describe<AIVehicle>("AIVehicle")
        .field("drivingStatus", &AIVehicle::drivingStatus)
        .field("isMotorbike", &AIVehicle::isMotorbike)
        .field("engineForce", &AIVehicle::engineForce)
        .field("brakeForce", &AIVehicle::brakeForce)
        .field("maxSteerAngle", &AIVehicle::maxSteerAngle)
        .field("wheelRadius", &AIVehicle::wheelRadius)
        .field("wheelBase", &AIVehicle::wheelBase)
        .field("trackWidth", &AIVehicle::trackWidth)
        .field("wheelHeight", &AIVehicle::wheelHeight)
        .field("suspensionLength", &AIVehicle::suspensionLength)
        .field("suspensionStiffness", &AIVehicle::suspensionStiffness)
        .state("speed", &AIVehicle::speed)
        .state("steering", &AIVehicle::steering);
}

}  // namespace gc
