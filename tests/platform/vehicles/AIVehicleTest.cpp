/*
 * Builds cars and motorbikes from a rigid body, a box collider and an AIVehicle, and checks how
 * they roll, steer, brake, reverse, park and wake. A test puts a vehicle on the ground slab, lets
 * it settle, presses keys through the shared InputState, steps the engine at the fixed physics
 * step and reads position and speed back. Keys and Time are global state, so SetUp resets both
 * before a scene is opened. Tests that loop over cases call SetUp again themselves, since the
 * framework runs it only once per test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <initializer_list>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/AIVehicle.h"

namespace gc::test {
namespace {

enum class Kind { Car, Motorbike };

class AIVehicleTest : public ::testing::Test {
  public:
    void SetUp() override {
        Time::reset();
        InputState::current().reset();
        engine.openScene(std::make_unique<Scene>("street"));
        ground = &engine.createObject("Ground");
        // The slab is 1 m thick, so centring it half a metre down puts its top at y = 0, the
        // height the vehicles are placed at.
        ground->transform().setPosition({0, -0.5f, 0});
        auto box = std::make_unique<BoxCollider>();
        box->size = {400, 1, 400};
        ground->attachComponent(std::move(box));
    }
    void TearDown() override { InputState::current().reset(); }

    // The object is put together completely before the engine takes ownership, so status and
    // tuning are already set when it joins the scene. The returned reference is into the engine's
    // scene and must not be used after the next SetUp.
    SceneObject& vehicle(Kind kind, int status = AIVehicle::kDrivenByPlayer) {
        const bool bike = kind == Kind::Motorbike;
        auto o = std::make_unique<SceneObject>(bike ? "Motorbike" : "Car");
        auto body = std::make_unique<RigidBody>();
        body->setMass(bike ? 250 : 1200);
        o->attachComponent(std::move(body));
        auto chassis = std::make_unique<BoxCollider>();
        chassis->size = bike ? glm::vec3(0.5f, 0.8f, 2) : glm::vec3(1.8f, 0.8f, 4.4f);
        chassis->center = {0, 0.5f, 0};  // its bottom 10 cm above the origin
        o->attachComponent(std::move(chassis));
        auto v = std::make_unique<AIVehicle>();
        v->drivingStatus = status;
        v->isMotorbike = bike;
        if (bike) {
            v->wheelBase = 1.4f;
            v->engineForce = 1500;
            v->brakeForce = 30;
        }
        o->attachComponent(std::move(v));
        return engine.addObject(std::move(o));
    }
    // The list is the whole set of driving keys held afterwards: all four are released first, so
    // an empty list lets go of everything. No frame runs in between, so a key held before and
    // after shows no gap to the vehicle.
    void hold(std::initializer_list<Key> keys) {
        InputState& input = InputState::current();
        for (Key k : {Key::W, Key::S, Key::A, Key::D})
            input.keyUp(k);
        for (Key k : keys)
            input.keyDown(k);
    }
    void seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest whole step. With a step of 0.02 s, 0.1
        // s gives 5 steps even if the float quotient falls just below 5.
        for (int i = 0; i < static_cast<int>(s / Time::kPhysicsStep + 0.5f); ++i)
            engine.frame(Time::kPhysicsStep);
    }
    static glm::vec3 forward(const SceneObject& o) {
        return o.transform().rotation() * glm::vec3(0, 0, 1);
    }
    // For a unit up vector, y is the cosine of the tilt: 0.98 allows about 11 degrees, 0.95 about
    // 18.
    static glm::vec3 up(const SceneObject& o) {
        return o.transform().rotation() * glm::vec3(0, 1, 0);
    }
    static float speed(const SceneObject& o) { return o.getComponent<AIVehicle>()->forwardSpeed(); }

    Engine engine;
    // Set again by each SetUp; kept so that a test can tilt the ground.
    SceneObject* ground = nullptr;
};

const char* name(Kind kind) {
    return kind == Kind::Car ? "car" : "motorbike";
}

TEST_F(AIVehicleTest, ADrivenVehicleRollsForwardOnItsWheelsUpright) {
    for (Kind kind : {Kind::Car, Kind::Motorbike}) {
        SCOPED_TRACE(name(kind));
        SetUp();
        SceneObject& v = vehicle(kind);
        seconds(1);  // settles on its springs
        const glm::vec3 start = v.transform().position();
        EXPECT_GT(start.y, -0.1f);  // up on its wheels, the chassis clear of the ground
        hold({Key::W});
        seconds(3);
        const glm::vec3 moved = v.transform().position() - start;
        EXPECT_GT(speed(v), 5);
        EXPECT_GT(moved.z, 7);
        EXPECT_LT(std::abs(moved.x), 0.3f);
        EXPECT_GT(up(v).y, 0.98f);
        EXPECT_NEAR(v.transform().position().y, start.y, 0.1f);  // on its wheels, not dragged
    }
}

TEST_F(AIVehicleTest, SteeringTurnsTheVehicleAndItsPathTogether) {
    for (Kind kind : {Kind::Car, Kind::Motorbike}) {
        // Multiplying x by side lets one set of limits serve both turns: a left heading of x =
        // -0.5 becomes 0.5.
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(name(kind)) + (side > 0 ? " right" : " left"));
            SetUp();
            SceneObject& v = vehicle(kind);
            seconds(1);
            hold({Key::W});
            seconds(1.5f);
            hold({Key::W, side > 0 ? Key::D : Key::A});
            seconds(0.4f);  // a quarter turn at most: held longer, it drives in circles
            const glm::vec3 heading = forward(v);
            EXPECT_GT(heading.x * side, 0.3f);  // turned clearly towards +x for right
            EXPECT_GT(v.transform().position().x * side, 0.3f);
            // It goes where it points: wheels grip, the body doesn't slide sideways.
            const glm::vec3 velocity = v.getComponent<RigidBody>()->velocity();
            // Both vectors have length 1, so the dot product is the cosine of the angle between
            // them; 0.95 allows about 18 degrees of slip.
            EXPECT_GT(glm::dot(glm::normalize(velocity), heading), 0.95f);
            EXPECT_GT(up(v).y, 0.95f);
        }
    }
}

TEST_F(AIVehicleTest, TheBrakeStopsTheVehicleWhereRollingOnWouldNot) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        bool stops;
    };
    // Rolling on is the control: it shows that the brake, not mere drag, takes the speed away
    // within the same 2 s.
    for (const Case& c : {Case{"braking", {Key::S}, true}, Case{"rolling on", {}, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& v = vehicle(Kind::Car);
        seconds(1);
        hold({Key::W});
        seconds(3);
        ASSERT_GT(speed(v), 8);
        hold(c.keys);
        seconds(2);
        // Held this long, S may already be driving the car backwards. The speed is signed, so an
        // upper limit covers that too.
        if (c.stops)
            EXPECT_LT(speed(v), 1);
        else
            EXPECT_GT(speed(v), 5);
        EXPECT_EQ(v.getComponent<AIVehicle>()->speed, speed(v));  // what scripts read
    }
}

TEST_F(AIVehicleTest, HoldingTheBrakeAtAStandstillReverses) {
    SceneObject& v = vehicle(Kind::Car);
    seconds(1);
    const float startZ = v.transform().position().z;
    hold({Key::S});
    seconds(2);
    // Speed is measured along the forward axis, so reversing reads as negative.
    EXPECT_LT(speed(v), -1);
    EXPECT_LT(v.transform().position().z, startZ - 1);
}

TEST_F(AIVehicleTest, AParkedVehicleStandsWhateverThePlayerPresses) {
    for (Kind kind : {Kind::Car, Kind::Motorbike}) {
        SCOPED_TRACE(name(kind));
        SetUp();
        SceneObject& v = vehicle(kind, AIVehicle::kParkedOff);
        seconds(1);
        const glm::vec3 parked = v.transform().position();
        hold({Key::W, Key::D});
        seconds(3);
        EXPECT_LT(glm::length(v.transform().position() - parked), 0.02f);
        EXPECT_GT(up(v).y, 0.99f);
    }
}

// Parked and standing, a vehicle rests from the steps; what could give it work wakes it.
TEST_F(AIVehicleTest, AParkedVehicleRestsUntilSomethingCouldGiveItWork) {
    struct Case {
        const char* what;
        // Run once the car is at rest, with no frame between it and the wait that follows.
        std::function<void(SceneObject&, AIVehicle&)> act;
        float after;       // seconds
        // Above 0 it is a speed the car must exceed; 0 means the car must still be resting.
        float speedAfter;  // then, along its forward axis
    };
    const std::vector<Case> cases = {
        {"nothing", [](SceneObject&, AIVehicle&) {}, 1, 0},
        {"got into, as the game does",
         [this](SceneObject&, AIVehicle& car) {
             car.drivingStatus = AIVehicle::kDrivenByPlayer;
             hold({Key::W});
         },
         1, 2},
        // Its brakes soon stop it.
        {"pushed",
         [](SceneObject& v, AIVehicle&) {
             // Changes only the body, so the vehicle has to notice the motion without any change
             // of status or keys.
             v.getComponent<RigidBody>()->setVelocity({0, 0, 6});
         },
         0.1f, 3},
        {"switched off, got into and switched on",
         [this](SceneObject&, AIVehicle& car) {
             // The status changes while the component is off, so the change has to be picked up
             // when it is switched on again.
             car.setEnabled(false);
             car.drivingStatus = AIVehicle::kDrivenByPlayer;
             car.setEnabled(true);
             hold({Key::W});
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& v = vehicle(Kind::Car, AIVehicle::kParkedOff);
        AIVehicle& car = *v.getComponent<AIVehicle>();
        seconds(4);  // its body falls asleep once settled on its springs
        // Without this, a car that had never gone to rest could pass the waking cases.
        ASSERT_TRUE(car.resting());
        c.act(v, car);
        seconds(c.after);
        // The speed scripts read follows what the body does.
        if (c.speedAfter > 0) {
            EXPECT_GT(car.speed, c.speedAfter);
        } else {
            EXPECT_EQ(car.speed, 0);
            EXPECT_TRUE(car.resting());
        }
        hold({});
    }
}

// On a slope only the parked brakes hold it; wheels made again for a body made again get them too.
TEST_F(AIVehicleTest, AParkedVehicleHoldsItsBrakesOnASlopeAlsoOnNewWheels) {
    // Tilting about x slopes the ground along z, the direction the wheels roll in.
    ground->transform().setEulerAngles({6, 0, 0});
    SceneObject& v = vehicle(Kind::Car, AIVehicle::kParkedOff);
    seconds(1);
    RigidBody& body = *v.getComponent<RigidBody>();
    // A kinematic body would stay put without any brakes, and the test would prove nothing.
    ASSERT_FALSE(body.isKinematic());
    for (const char* when : {"as built", "on new wheels"}) {
        SCOPED_TRACE(when);
        const glm::vec3 parked = v.transform().position();
        seconds(3);
        // New wheels settle a few centimetres; rolling away takes it metres.
        EXPECT_LT(glm::length(v.transform().position() - parked), 0.3f);
        // Switching the body off and on prepares the next round, which measures from a freshly
        // read position. After the last round it has no effect on the result.
        body.setEnabled(false);
        body.setEnabled(true);
    }
}

TEST_F(AIVehicleTest, GettingInDrivesAParkedKinematicVehicleAndGettingOutLeavesItStanding) {
    SceneObject& v = vehicle(Kind::Car, AIVehicle::kParkedOff);
    RigidBody& body = *v.getComponent<RigidBody>();
    AIVehicle& car = *v.getComponent<AIVehicle>();
    seconds(1);
    // Made kinematic only after settling, so it is held at its normal height on the springs.
    body.setKinematic(true);
    hold({Key::W});
    seconds(1);
    const glm::vec3 parked = v.transform().position();
    EXPECT_EQ(speed(v), 0);
    // In, as the game switches it: driven and dynamic.
    car.drivingStatus = AIVehicle::kDrivenByPlayer;
    body.setKinematic(false);
    seconds(2);
    EXPECT_GT(v.transform().position().z - parked.z, 3);
    // Out: parked and kinematic where it stands.
    hold({});
    // The car is still rolling from 2 s of driving when it is parked, so this also checks that
    // none of that motion carries on.
    car.drivingStatus = AIVehicle::kParkedOff;
    body.setKinematic(true);
    const glm::vec3 left = v.transform().position();
    seconds(2);
    // Compared exactly, with no tolerance: a parked kinematic car may not creep at all.
    EXPECT_EQ(v.transform().position(), left);
}

}  // namespace
}  // namespace gc::test
