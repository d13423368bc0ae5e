/*
 * Checks which of several cameras is the active one and how a camera maps between the world and
 * the screen. The tests project world points to pixels with the camera's own view and projection,
 * and take screen points back with screenToWorld, so each direction checks the other. The engine
 * owns the objects that carry the cameras, and a destroyed one leaves at the end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gc::test {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::reset(); }
    // The new camera is shown at once, so it also becomes the active one. The reference holds
    // until its object is destroyed.
    Camera& camera(const std::string& name, glm::vec3 at = {}, glm::vec3 euler = {}) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Camera>();
    }
    // Where a world point lands, in pixels from the bottom-left of a 1280 x 720 screen.
    static glm::vec2 onScreen(const Camera& c, glm::vec3 world) {
        const glm::vec4 clip = c.projection(1280.0f / 720.0f) * c.view() * glm::vec4(world, 1);
        // Dividing by w gives -1 to 1 across the screen; adding 1 and halving turns that into 0 to
        // 1, so a point at 0 lands on pixel 640, 360.
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(1280, 720);
    }
    Engine engine;
};

TEST_F(CameraTest, TheActiveCameraIsTheLastOneShownThatIsStillShown) {
    EXPECT_EQ(Camera::active(), nullptr);
    Camera& walking = camera("walking");
    Camera& flying = camera("flying");
    EXPECT_EQ(Camera::active(), &flying);
    flying.object().setActive(false);
    EXPECT_EQ(Camera::active(), &walking);
    flying.object().setActive(true);
    EXPECT_EQ(Camera::active(), &flying);
    walking.object().setActive(false);
    walking.object().setActive(true);  // switched back to: it is the one drawn from
    EXPECT_EQ(Camera::active(), &walking);
    // Switching off the component counts as much as hiding its object.
    walking.setEnabled(false);
    EXPECT_EQ(Camera::active(), &flying);
    flying.object().destroy();
    // Destruction takes effect within this frame. Nothing is active afterwards, because walking is
    // still disabled.
    engine.frame(0.01f);
    EXPECT_EQ(Camera::active(), nullptr);
}

TEST_F(CameraTest, ItLooksAlongItsObjectsForwardWithItsRightOnTheRight) {
    struct Case {
        const char* what;
        glm::vec3 euler;
        glm::vec3 ahead;  // a unit step straight ahead
        glm::vec3 right;  // a unit step to the camera's right
    };
    // Unturned, forward is +z with +x on the right. A positive turn about y swings forward towards
    // +x, and a positive tilt looks down.
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {"turned to +x", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {"looking down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 at(3, 4, 5);
        Camera& cam = camera(c.what, at, c.euler);
        EXPECT_NEAR(glm::distance(cam.forward(), c.ahead), 0, 1e-5f);
        const glm::vec2 centre = onScreen(cam, at + c.ahead * 10.0f);
        EXPECT_NEAR(centre.x, 640, 0.01f);
        EXPECT_NEAR(centre.y, 360, 0.01f);
        // One unit aside at ten units' distance must move the point clearly right of 640; a
        // mirrored view would move it left.
        EXPECT_GT(onScreen(cam, at + c.ahead * 10.0f + c.right).x, 650);
        cam.object().destroy();
    }
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyShow) {
    // Turned about two axes and away from the origin, so a wrong sign or order of turns cannot
    // cancel out.
    Camera& cam = camera("cam", {1, 2, 3}, {20, 30, 0});
    cam.fieldOfView = 50;
    const glm::vec2 screen(1280, 720);
    // The third number of a screen point is its distance ahead of the camera, here 8 along the
    // centre line.
    EXPECT_NEAR(glm::distance(cam.screenToWorld({640, 360, 8}, screen),
                              cam.position() + cam.forward() * 8.0f),
                0, 1e-4f);
    // At depth 0 a perspective view's screen is one point: where the camera stands.
    EXPECT_NEAR(glm::distance(cam.screenToWorld({0, 0, 0}, screen), cam.position()), 0, 1e-5f);
    for (const glm::vec3 p :
         {glm::vec3(0, 0, 5), glm::vec3(1280, 720, 5), glm::vec3(100, 600, 30)}) {
        SCOPED_TRACE(p.x + p.y);
        // Only the pixel is compared; the depth is not recovered by the projection helper.
        const glm::vec2 back = onScreen(cam, cam.screenToWorld(p, screen));
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
    }
}

TEST_F(CameraTest, AnOrthographicScreenSpansTwiceItsSizeAtAnyDepth) {
    Camera& cam = camera("flat");
    cam.orthographic = true;
    cam.orthographicSize = 5;
    const glm::vec2 screen(1280, 720);
    for (const float depth : {0.0f, 10.0f}) {
        SCOPED_TRACE(depth);
        // Subtracting opposite corners cancels the camera's position and leaves the span alone.
        const glm::vec3 span = cam.screenToWorld({1280, 720, depth}, screen) -
                               cam.screenToWorld({0, 0, depth}, screen);
        // The size is half the height: 5 gives 10 units up and 10 * 1280 / 720, about 17.8,
        // across.
        EXPECT_NEAR(span.x, 10 * 1280.0f / 720.0f, 1e-4f);
        EXPECT_NEAR(span.y, 10, 1e-4f);
    }
    const glm::vec2 back = onScreen(cam, cam.screenToWorld({200, 100, 4}, screen));
    EXPECT_NEAR(back.x, 200, 0.05f);
    EXPECT_NEAR(back.y, 100, 0.05f);
}

}  // namespace
}  // namespace gc::test
