/*
 * Runs small moving and typing components in an otherwise empty engine and checks where they stand
 * after a counted number of frames. Each test builds a prop with make, sets the component's
 * fields, then steps the engine through frames and reads the position or text back. The time scale
 * is shared by everything that runs, so the fixture resets time before a test and restores the
 * scale after it. Expected values follow from frame counts at sixty frames a second, so changing
 * kFrame shifts the expectations too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/Runner.h"
#include "level/gameMgr.h"
#include "level/textAnimate.h"
#include "level/upandDown.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"

namespace gc::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare scene with one object, so each motion is seen on its own.
class SceneryTest : public ::testing::Test {
  protected:
    // The engine member is built before this body runs, so the clock is reset with the engine
    // already there and before any frame.
    SceneryTest() { Time::reset(); }
    // The scale is static and outlives the fixture; a test that ends while paused would otherwise
    // leave it at 0.
    ~SceneryTest() override { Time::setTimeScale(1); }

    SceneObject& make(const glm::vec3& at) {
        SceneObject& o = engine.createObject("Prop");
        o.transform().setPosition(at);
        return o;
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }

    Engine engine;
};

TEST_F(SceneryTest, UpAndDownSwingsTwoUnitsEachWayStartingUpward) {
    SceneObject& o = make({3, 10, -4});
    o.addComponent<upandDown>().speed = 3;
    frames(2);
    EXPECT_GT(o.transform().position().y, 10);
    float low = 10, high = 10;
    // 600 frames are 10 s, or 30 units of travel at speed 3. A full swing between 8 and 12 and
    // back is 8 units, so both ends are reached several times.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        low = std::min(low, o.transform().position().y);
        high = std::max(high, o.transform().position().y);
    }
    // Motion comes in steps of 3 / 60 = 0.05, so a turning point can miss the exact limit by up to
    // one step.
    const float step = 3 * kFrame;
    EXPECT_NEAR(high, 12, step);
    EXPECT_NEAR(low, 8, step);
    EXPECT_FLOAT_EQ(o.transform().position().x, 3);
    EXPECT_FLOAT_EQ(o.transform().position().z, -4);
}

TEST_F(SceneryTest, UpAndDownTakesItsFirstStepDownOnTheFrameThatReachesTheTop) {
    SceneObject& o = make({0, 0, 0});
    auto& bob = o.addComponent<upandDown>();
    bob.speed = 60;  // one unit a frame: 1, then 2 reaches the top
    // The second frame rises from 1 to 2, turns and steps back to 1 at once. A height of 1 alone
    // could also mean a single step up, hence the look at goDown as well.
    frames(2);
    EXPECT_FLOAT_EQ(o.transform().position().y, 1);
    EXPECT_TRUE(bob.goDown);
}

TEST_F(SceneryTest, MotionsStandStillWhilePausedExceptTheRunner) {
    SceneObject& bobbing = make({0, 5, 0});
    bobbing.addComponent<upandDown>().speed = 2;
    SceneObject& running = make({0, 0, 0});
    running.addComponent<Runner>();
    frames(1);
    Time::setTimeScale(0);
    const float y = bobbing.transform().position().y;
    const float z = running.transform().position().z;
    // The runner's speed is read after these frames, so the distance of 30 times the speed fits
    // only if the speed did not grow during the pause.
    frames(30);
    EXPECT_FLOAT_EQ(bobbing.transform().position().y, y);
    // The runner steps per frame, so it still crawls on at the speed it had.
    EXPECT_NEAR(running.transform().position().z, z + 30 * running.getComponent<Runner>()->speed,
                1e-4f);
}

TEST_F(SceneryTest, RunnerReachesTopSpeedAfterAboutASecondAlongWorldForward) {
    SceneObject& o = make({2, 0, 0});
    o.transform().setEulerAngles({0, 90, 0});  // its own facing must not matter
    auto& runner = o.addComponent<Runner>();
    frames(1);
    frames(52);  // 0.9 s
    EXPECT_LT(runner.speed, 1);
    frames(8);
    EXPECT_GE(runner.speed, 1);
    EXPECT_LT(runner.speed, 1 + kFrame + 1e-4f);
    const float z = o.transform().position().z;
    frames(3, 1.0f / 20);  // per frame, whatever the frame time
    EXPECT_NEAR(o.transform().position().z, z + 3 * runner.speed, 1e-3f);
    // Turned by 90 degrees, the object's own forward lies along x, so an unchanged x shows that
    // the run follows the world's z.
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    EXPECT_FLOAT_EQ(o.transform().position().y, 0);
}

TEST_F(SceneryTest, CaptionOfTheLevelIsTypedOneCharacterPerDelay) {
    // The level counts from one: 2 picks the second text, "Go on".
    gameMgr::selectedLevel = 2;
    SceneObject& o = make({0, 0, 0});
    auto& label = o.addComponent<TextLabel>();
    auto& typing = o.addComponent<textAnimate>();
    typing.delay = 0.25f;
    typing.objectives_text = {"first", "Go on", "third"};
    std::vector<std::string> shown;
    // Two seconds leave room to spare: five characters at 0.25 s each need 1.25 s. Only changes
    // are recorded, so the list holds each stage once, beginning with the empty label.
    for (int i = 0; i < 2 * 60; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != label.text)
            shown.push_back(label.text);
        if (i == 20) {  // a pause holds the typing where it is
            Time::setTimeScale(0);
            frames(120);
            EXPECT_EQ(label.text, shown.back());
            Time::setTimeScale(1);
        }
    }
    const std::vector<std::string> typed = {"", "G", "Go", "Go ", "Go o", "Go on"};
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(typing.currentText, "Go on");
}

TEST_F(SceneryTest, CaptionStepsAreTheDelayApart) {
    gameMgr::selectedLevel = 1;
    SceneObject& o = make({0, 0, 0});
    auto& label = o.addComponent<TextLabel>();
    auto& typing = o.addComponent<textAnimate>();
    typing.delay = 0.5f;
    typing.objectives_text = {"ab"};
    frames(1);
    EXPECT_EQ(label.text, "");
    // This makes 30 frames in all, still short of the first character; two more frames carry it
    // past the 0.5 s delay, whatever the rounding of the summed frame times.
    frames(29);
    EXPECT_EQ(label.text, "");
    frames(2);
    EXPECT_EQ(label.text, "a");
    frames(30);
    EXPECT_EQ(label.text, "ab");
}

}  // namespace
}  // namespace gc::test
