#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/Wheel.h"

namespace gc::test {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 0.02f;

// A vehicle moved by hand, as traffic moves its cars, with a front and a rear wheel 2.7 m apart.
class WheelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        InputState::current().reset();
        engine.openScene(std::make_unique<Scene>("street"));
        car = &engine.createObject("Car");
        front = &wheelOn(*car, "Front", {0.75f, 0.35f, 1.35f}, true);
        rear = &wheelOn(*car, "Rear", {0.75f, 0.35f, -1.35f}, false);
        engine.frame(kStep);
    }
    void TearDown() override { InputState::current().reset(); }

    Wheel& wheelOn(SceneObject& vehicle, const char* name, glm::vec3 at, bool steers) {
        SceneObject& o = vehicle.createChild(name);
        o.transform().setLocalPosition(at);
        Wheel& w = o.addComponent<Wheel>();
        w.radius = 0.35f;
        w.steers = steers;
        return w;
    }
    // Along a circle of `radius` about a point to the car's right (left when negative), at
    // `speed` metres a second, for `seconds`.
    void driveRound(float radius, float speed, float seconds) {
        const glm::vec3 centre = car->transform().position() + glm::vec3(radius, 0, 0);
        const float around = std::abs(radius);
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 1; i <= steps; ++i) {
            const float angle = speed * kStep * static_cast<float>(i) / around;
            car->transform().setPosition(
                centre + glm::vec3(-radius * std::cos(angle), 0, around * std::sin(angle)));
            car->transform().setEulerAngles({0, glm::degrees(radius > 0 ? angle : -angle), 0});
            engine.frame(kStep);
        }
    }

    Engine engine;
    SceneObject* car = nullptr;
    Wheel* front = nullptr;
    Wheel* rear = nullptr;
};

TEST_F(WheelTest, WheelsRollByTheDistanceAlongTheVehiclesWay) {
    struct Case {
        const char* what;
        glm::vec3 moved;  // in one frame
        float rolled;     // degrees
    };
    const float halfTurn = kPi * 0.35f;  // metres rolled in half a turn
    const Case cases[] = {
        {"ahead by half a turn", {0, 0, halfTurn}, 180},
        {"back by a quarter", {0, 0, -halfTurn / 2}, -90},
        {"sideways, as in a slide", {0.5f, 0, 0}, 0},
        {"placed far away", {0, 0, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        car->transform().setPosition(c.moved);
        engine.frame(kStep);
        for (const Wheel* w : {front, rear}) {
            EXPECT_NEAR(w->rolled, c.rolled, 0.5f);
            // The wheel's own top goes forward when it rolls ahead.
            const glm::vec3 top = w->object().transform().localRotation() * glm::vec3(0, 1, 0);
            EXPECT_NEAR(top.z, std::sin(glm::radians(c.rolled)), 0.02f);
        }
    }
}

TEST_F(WheelTest, TheFrontWheelsSteerAsTheVehicleTurns) {
    struct Case {
        const char* what;
        float radius;
        float steer;  // degrees, to the right
    };
    const Case cases[] = {
        // tan(steer) = the 2.7 m wheel base / the radius of the turn
        {"a wide right turn", 20, 7.69f},
        {"a tight left turn", -6, -24.2f},
        {"straight on", 1e4f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        driveRound(c.radius, 8, 1);
        EXPECT_NEAR(front->steer, c.steer, 0.5f);
        EXPECT_EQ(rear->steer, 0);
        // Its axle swings back on the side it turns to, whatever its roll.
        const glm::vec3 axle = front->object().transform().localRotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(axle.z, -std::sin(glm::radians(c.steer)), 0.02f);
    }
    // Stopped, the wheels come back to straight ahead rather than keep the last turn.
    for (int i = 0; i < 100; ++i)
        engine.frame(kStep);
    EXPECT_NEAR(front->steer, 0, 1);
}

TEST_F(WheelTest, TheDriversSteeringTurnsTheWheelsEvenAtAStandstillAndAPauseHoldsThem) {
    auto chassis = std::make_unique<BoxCollider>();
    chassis->size = {1.8f, 0.8f, 4.4f};
    car->attachComponent(std::move(chassis));
    car->attachComponent(std::make_unique<RigidBody>());
    AIVehicle& driven = car->addComponent<AIVehicle>();
    driven.maxSteerAngle = 30;
    driven.drivingStatus = AIVehicle::kDrivenByPlayer;
    InputState::current().keyDown(Key::D);
    for (int i = 0; i < 5; ++i)
        engine.frame(kStep);
    EXPECT_NEAR(front->steer, 30, 1e-3f);
    Time::setTimeScale(0);
    InputState::current().keyUp(Key::D);
    InputState::current().keyDown(Key::A);
    for (int i = 0; i < 5; ++i)
        engine.frame(kStep);
    EXPECT_NEAR(front->steer, 30, 1e-3f);
    Time::setTimeScale(1);
    for (int i = 0; i < 5; ++i)
        engine.frame(kStep);
    EXPECT_NEAR(front->steer, -30, 1e-3f);
    EXPECT_EQ(rear->steer, 0);
}

}  // namespace
}  // namespace gc::test
