#include <gtest/gtest.h>

#include <functional>

#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"

namespace gc::test {
namespace {

class FollowCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        InputState::current().reset();
        hero.transform().setPosition({10, 0, 20});
        SceneObject& o = engine.createObject("camera");
        o.transform().setEulerAngles({10, 0, 0});
        follow = &o.addComponent<FollowCamera>();
        follow->target = Ref<SceneObject>(&hero);
        follow->distance = 5;
        follow->lookHeight = 2;
        follow->turnSpeed = 90;
    }
    void TearDown() override { InputState::current().reset(); }
    // A second of frames, with the keys as they are.
    void second() {
        for (int i = 0; i < 50; ++i) {
            InputState::current().beginFrame();
            engine.frame(0.02f);
        }
    }
    Transform& view() { return follow->object().transform(); }

    Engine engine;
    SceneObject& hero = engine.createObject("hero");
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, ItStaysBehindTheHeroLookingAtAPointAboveIt) {
    second();
    const glm::vec3 pivot(10, 2, 20);
    EXPECT_NEAR(glm::distance(view().position(), pivot), 5, 1e-4f);
    EXPECT_NEAR(glm::distance(pivot + -view().forward() * 5.0f, view().position()), 0, 1e-4f);
    EXPECT_NEAR(view().eulerAngles().x, 10, 1e-3f);  // the scene's tilt is kept

    hero.transform().setPosition({0, 0, 0});
    second();
    EXPECT_NEAR(glm::distance(view().position() + view().forward() * 5.0f, glm::vec3(0, 2, 0)), 0,
                1e-4f);
}

TEST_F(FollowCameraTest, TheLookKeysTurnItAtItsSpeedButNotWhileTheGameStandsStill) {
    InputState::current().keyDown(Key::X);
    second();
    EXPECT_NEAR(follow->yaw, 90, 0.01f);
    Time::setTimeScale(0);
    second();
    EXPECT_NEAR(follow->yaw, 90, 0.01f);
    Time::setTimeScale(1);
    InputState::current().keyUp(Key::X);
    second();
    EXPECT_NEAR(follow->yaw, 90, 0.01f);
    EXPECT_NEAR(glm::distance(view().forward(), glm::vec3(std::cos(glm::radians(10.0f)),
                                                          -std::sin(glm::radians(10.0f)), 0)),
                0, 1e-4f);
}

TEST_F(FollowCameraTest, DraggingTurnsItAndThePitchStaysWithinItsLimits) {
    InputState& input = InputState::current();
    input.touchDown(0, {100, 100});
    input.beginFrame();
    input.touchMove(0, {140, 100});  // 40 pixels right at 0.25 degrees a pixel
    engine.frame(0.02f);
    EXPECT_NEAR(follow->yaw, 10, 1e-3f);
    input.beginFrame();
    input.touchMove(0, {140, 1100});  // far up: the view rises to its limit
    engine.frame(0.02f);
    EXPECT_EQ(follow->pitch, follow->lowestPitch);
    input.beginFrame();
    input.touchMove(0, {140, -5000});
    engine.frame(0.02f);
    EXPECT_EQ(follow->pitch, follow->highestPitch);
}

// Looking up, it comes in along its line of sight rather than go into the ground.
TEST_F(FollowCameraTest, LookingUpItComesInCloserInsteadOfSinkingIntoTheGround) {
    struct Case {
        float pitch;
        float away;  // from the point looked at
    };
    const Case cases[] = {
        {10, 5},   // looking down: as far as ever
        {-10, 5},  // a little up: still above the lowest height (2 - 5 sin 10 = 1.13)
        {-30, 3},  // 2 - 0.5 = 1.5 above the lowest height, at sin 30 = 0.5 a metre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        view().setEulerAngles({c.pitch, 0, 0});
        second();
        const glm::vec3 pivot(10, 2, 20);
        EXPECT_NEAR(glm::distance(view().position(), pivot), c.away, 1e-3f);
        EXPECT_NEAR(glm::distance(view().position() + view().forward() * c.away, pivot), 0, 1e-3f);
        EXPECT_GE(view().position().y, follow->lowestHeight - 1e-4f);
    }
}

// Left alone it stays where it is; whatever it is placed from must still move it.
TEST_F(FollowCameraTest, ACameraAtRestFollowsEveryChangeOfWhatPlacesIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec3 pivot;
        float away;
    };
    SceneObject& street = engine.createObject("street");
    hero.setParent(&street);
    SceneObject& other = engine.createObject("other");
    other.transform().setPosition({-4, 1, 0});
    const Case cases[] = {
        {"nothing", [] {}, {10, 2, 20}, 5},
        {"the target moves",
         [&] {
             hero.transform().setPosition({0, 0, 0});
         },
         {0, 2, 0},
         5},
        {"what carries the target moves",
         [&] {
             street.transform().setPosition({3, 0, 0});
         },
         {13, 2, 20},
         5},
        {"another target", [&] { follow->target = Ref<SceneObject>(&other); }, {-4, 3, 0}, 5},
        {"its distance", [&] { follow->distance = 8; }, {10, 2, 20}, 8},
        {"its look height", [&] { follow->lookHeight = 3; }, {10, 3, 20}, 5},
        {"moved by someone else",
         [&] {
             view().setPosition({50, 50, 50});
         },
         {10, 2, 20},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        follow->target = Ref<SceneObject>(&hero);
        follow->distance = 5;
        follow->lookHeight = 2;
        street.transform().setPosition({0, 0, 0});
        hero.transform().setPosition({10, 0, 20});
        second();
        c.change();
        second();
        EXPECT_NEAR(glm::distance(view().position(), c.pivot), c.away, 1e-4f);
        EXPECT_NEAR(glm::distance(view().position() + view().forward() * c.away, c.pivot), 0,
                    1e-4f);
        EXPECT_NEAR(view().eulerAngles().x, 10, 1e-3f);
    }
}

TEST_F(FollowCameraTest, AnAngleSetByAScriptTurnsACameraAtRest) {
    struct Case {
        float pitch, yaw;
    };
    for (const Case& c : {Case{10, 90}, Case{25, 0}}) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.yaw);
        follow->pitch = 10;
        follow->yaw = 0;
        second();
        follow->pitch = c.pitch;
        follow->yaw = c.yaw;
        engine.frame(0.02f);
        const float p = glm::radians(c.pitch), y = glm::radians(c.yaw);
        const glm::vec3 looking(std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y));
        EXPECT_NEAR(glm::distance(view().forward(), looking), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(view().position() + view().forward() * 5.0f, follow->pivot()), 0,
                    1e-4f);
    }
}

TEST_F(FollowCameraTest, ADirectionGivenFromOutsideIsKeptAsItsOwn) {
    second();
    view().setEulerAngles({5, 200, 0});  // as the game copies another camera's angles
    second();
    EXPECT_NEAR(follow->yaw, 200, 1e-3f);
    EXPECT_NEAR(follow->pitch, 5, 1e-3f);
    EXPECT_NEAR(view().eulerAngles().y, 200, 1e-3f);
    EXPECT_NEAR(glm::distance(view().position() + view().forward() * 5.0f, follow->pivot()), 0,
                1e-4f);
    view().lookAlong({0, 1, 0});  // straight up: beyond the limit, held at it
    second();
    EXPECT_EQ(follow->pitch, follow->lowestPitch);
}

// A wall across the boom brings the camera in at once to just short of it; once the wall is
// gone it eases back out rather than jump, and stands still while the game does.
TEST_F(FollowCameraTest, AWallBehindBringsItInAtOnceAndItEasesBackOut) {
    engine.openScene(std::make_unique<Scene>("street"));
    SceneObject& hero2 = engine.createObject("hero");
    hero2.transform().setPosition({0, 0, 0});
    SceneObject& o = engine.createObject("camera");
    FollowCamera& cam = o.addComponent<FollowCamera>();
    cam.target = Ref<SceneObject>(&hero2);
    cam.distance = 5;
    cam.lookHeight = 2;
    cam.shoulderOffset = 1;
    cam.easeOutSpeed = 5;
    // Looking along +z, the camera would stand at z = -5; the wall's face is at z = -2.
    SceneObject& wall = engine.createObject("wall");
    wall.transform().setPosition({0, 0, -3});
    auto box = std::make_unique<BoxCollider>();
    box->size = {20, 20, 2};
    wall.attachComponent(std::move(box));
    const auto frame = [&] {
        InputState::current().beginFrame();
        engine.frame(0.02f);
    };
    frame();
    frame();
    const glm::vec3 pivot(1, 2, 0);  // over the right shoulder
    EXPECT_NEAR(glm::distance(cam.pivot(), pivot), 0, 1e-3f);
    // Its clearance and a hair more from the wall.
    EXPECT_NEAR(o.transform().position().z, -1.7f, 0.02f);
    EXPECT_NEAR(glm::distance(o.transform().position() + o.transform().forward() * 1.7f, pivot), 0,
                0.02f);

    wall.destroy();
    frame();  // it goes at the end of this one
    frame();
    const float first = o.transform().position().z;
    EXPECT_LT(first, -1.75f);
    EXPECT_GT(first, -1.85f);  // 5 m/s: a tenth of a metre a frame
    Time::setTimeScale(0);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(o.transform().position().z, first);
    Time::setTimeScale(1);
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_NEAR(o.transform().position().z, -5, 1e-3f);
}

// Walls to the right and behind squeeze the view into the hero: it leaves the hero out then,
// and shows it again once there is room.
TEST_F(FollowCameraTest, SqueezedIntoTheTargetTheViewLeavesItOut) {
    engine.openScene(std::make_unique<Scene>("alley"));
    SceneObject& walker = engine.createObject("hero");
    SceneObject& o = engine.createObject("camera");
    Camera& view = o.addComponent<Camera>();
    FollowCamera& cam = o.addComponent<FollowCamera>();
    cam.target = Ref<SceneObject>(&walker);
    cam.distance = 5;
    cam.lookHeight = 2;
    cam.shoulderOffset = 1.3f;
    const auto wall = [&](const char* name, glm::vec3 at, glm::vec3 size) -> SceneObject& {
        SceneObject& w = engine.createObject(name);
        w.transform().setPosition(at);
        auto box = std::make_unique<BoxCollider>();
        box->size = size;
        w.attachComponent(std::move(box));
        return w;
    };
    SceneObject& right = wall("right", {1.1f, 0, 0}, {1, 10, 10});     // face at x = 0.6
    SceneObject& behind = wall("behind", {0, 0, -1.1f}, {10, 10, 1});  // face at z = -0.6
    const auto frame = [&] {
        InputState::current().beginFrame();
        engine.frame(0.02f);
    };
    frame();
    frame();
    EXPECT_LT(glm::distance(o.transform().position(), glm::vec3(0, 2, 0)), cam.hideTargetWithin);
    EXPECT_EQ(view.leftOut(), &walker);

    right.destroy();
    behind.destroy();
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_GT(glm::distance(o.transform().position(), glm::vec3(0, 2, 0)), 5);
    EXPECT_EQ(view.leftOut(), nullptr);
}

}  // namespace
}  // namespace gc::test
