/*
 * Checks how a chase camera places itself behind a car, follows it, stays put without one and
 * gives way to a wall. The fixture opens a scene with a car and a separate view object that
 * carries the camera, and each test changes one of them, steps the engine in 0.02 second frames
 * and reads back the view's transform. With the car at (10, 0, 20) facing +x, 6 behind and 2 up
 * puts the view at (4, 2, 20), the place most expectations start from.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicles/VehicleCamera.h"

namespace gc::test {
namespace {

class VehicleCameraTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The time scale is static state that outlives an engine, and one test below sets it to 0,
        // so each test starts from a reset clock.
        Time::reset();
        engine.openScene(std::make_unique<Scene>("street"));
        car = &engine.createObject("Car");
        car->transform().setPosition({10, 0, 20});
        car->transform().setEulerAngles({0, 90, 0});  // facing +x
        auto camera = std::make_unique<VehicleCamera>();
        camera->target = car;
        camera->distance = 6;
        camera->height = 2;
        view = &engine.addObject(std::make_unique<SceneObject>("View"));
        // The move hands the camera to the view object and leaves the local pointer empty, so
        // tests reach it through getComponent.
        view->attachComponent(std::move(camera));
    }
    static void expectNear(const glm::vec3& a, const glm::vec3& b, float within) {
        EXPECT_NEAR(a.x, b.x, within);
        EXPECT_NEAR(a.y, b.y, within);
        EXPECT_NEAR(a.z, b.z, within);
    }

    Engine engine;
    SceneObject* car = nullptr;
    SceneObject* view = nullptr;
};

TEST_F(VehicleCameraTest, StartsBehindAndAboveTheTargetLookingAtIt) {
    engine.frame(0.02f);
    expectNear(view->transform().position(), {4, 2, 20}, 1e-4f);
    // Local +z is forward, so turning it by the view's rotation gives the direction looked in:
    // from (4, 2, 20) to the car at (10, 0, 20) is (6, -2, 0).
    const glm::vec3 looks = view->transform().rotation() * glm::vec3(0, 0, 1);
    expectNear(looks, glm::normalize(glm::vec3(6, -2, 0)), 1e-4f);
}

TEST_F(VehicleCameraTest, EasesAfterAMovedTargetButNotWhileTimeStandsStill) {
    engine.frame(0.02f);
    // The car goes 20 along x, which takes the view's resting place from x = 4 to x = 24.
    car->transform().setPosition({30, 0, 20});
    Time::setTimeScale(0);
    for (int i = 0; i < 50; ++i)
        engine.frame(0.02f);
    expectNear(view->transform().position(), {4, 2, 20}, 1e-4f);
    Time::setTimeScale(1);
    engine.frame(0.02f);
    const float firstStep = view->transform().position().x - 4;
    EXPECT_GT(firstStep, 0.5f);
    EXPECT_LT(firstStep, 20);  // eases, doesn't jump
    for (int i = 0; i < 200; ++i)
        engine.frame(0.02f);
    expectNear(view->transform().position(), {24, 2, 20}, 0.01f);
}

TEST_F(VehicleCameraTest, WithoutATargetItStaysPut) {
    // Cleared before the first frame, so the camera has not yet placed the view anywhere.
    view->getComponent<VehicleCamera>()->target = nullptr;
    view->transform().setPosition({1, 2, 3});
    engine.frame(0.02f);
    EXPECT_EQ(view->transform().position(), glm::vec3(1, 2, 3));
}

// A wall behind the car brings the view in front of it at once; the wall gone, the view eases
// back out to its place behind.
TEST_F(VehicleCameraTest, AWallBehindTheCarBringsTheViewInAndItEasesBackOut) {
    auto* camera = view->getComponent<VehicleCamera>();
    camera->lookHeight = 1;
    SceneObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({6, 0, 20});  // its face toward the car at x = 6.5
    auto box = std::make_unique<BoxCollider>();
    box->size = {1, 10, 10};
    wall.attachComponent(std::move(box));
    engine.frame(0.02f);
    engine.frame(0.02f);
    // On the line from the point looked at (10, 1, 20) to (4, 2, 20), short of the wall.
    const glm::vec3 at = view->transform().position();
    EXPECT_GT(at.x, 6.5f + camera->clearance);
    EXPECT_LT(at.x, 6.5f + camera->clearance + 0.1f);
    // The line climbs 1 over its 6 of length in x, so at x = 7, for example, y is 1 + 3 / 6 = 1.5.
    EXPECT_NEAR(at.y, 1 + (10 - at.x) / 6, 1e-3f);

    wall.destroy();
    engine.frame(0.02f);
    engine.frame(0.02f);
    const float first = view->transform().position().x;
    EXPECT_LT(first, at.x);
    EXPECT_GT(first, at.x - 0.2f);  // easing, not a jump
    for (int i = 0; i < 100; ++i)
        engine.frame(0.02f);
    expectNear(view->transform().position(), {4, 2, 20}, 1e-3f);
}

}  // namespace
}  // namespace gc::test
