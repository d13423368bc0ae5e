/*
 * Fires the hero's rope from the camera and checks what follows from the thing it hits. A building
 * starts a flight, during which the hero is kinematic and the buttons are hidden; a vehicle is
 * pulled in while the hero turns to it for a second; anything else changes nothing. Flight and
 * pull advance with game time, and contact with a building or a vehicle ends them early. Aiming
 * turns the camera, so aimAt comes before ShootRope.
 */
#include <glm/gtc/quaternion.hpp>

#include "LevelPhysicsFixture.h"
#include "level/moveTowardsHero.h"
#include "level/ropeCast.h"
#include "platform/camera/Camera.h"
#include "platform/media/Animator.h"

namespace gc::test {
namespace {

// The hero at the origin looking down +z through its camera, a building ahead and
// a pullable vehicle off to the side.
class RopeCastTest : public LevelPhysicsFixture {
  protected:
    RopeCastTest() {
        camera.transform().setPosition({0, 2, -4});
        rope.setActive(false);
        rope.transform().setLocalScale({0.05f, 0.05f, 1});
        handle.transform().setLocalPosition({0.2f, 1.4f, 0.4f});
        rc.mainCam = &camera.addComponent<Camera>();
        animator.parameters = {"rope_fly_lumo", "rope_pull_lumo"};
        rc.rope = &rope;
        rc.ropeCreationStart = &handle;
        rc.hero = &self;
        // A bit mask of the layers the shot passes through, here layer 8 alone.
        rc.layerToIgnore = 1 << 8;
        rc.moveSpeed = 20;
        rc.rotSpeed = 2;
        rc.gamePlayButtons = {&button};
        vehicle.addComponent<RigidBody>().setKinematic(true);
        vehicle.addComponent<moveTowardsHero>().Hero = &self;
        frames(2);
    }
    void aimAt(const glm::vec3& point) {
        const glm::vec3 dir = glm::normalize(point - camera.transform().position());
        // Left-handed, because forward is +z here. The point must not be the camera's own place or
        // straight above or below it, as the direction would then be undefined.
        camera.transform().setRotation(glm::quatLookAtLH(dir, glm::vec3(0, 1, 0)));
    }
    RigidBody& heroBody() { return *self.getComponent<RigidBody>(); }
    // The rope is stretched along its own z axis, so that scale is its length.
    float ropeLength() { return rope.transform().localScale().z; }

    SceneObject& self = hero({0, 0, 0});
    Animator& animator = self.addComponent<Animator>();
    ropeCast& rc = self.addComponent<ropeCast>();
    SceneObject& rope = self.createChild("Rope");
    SceneObject& handle = self.createChild("Hand");
    SceneObject& camera = engine.createObject("Camera");
    SceneObject& button = engine.createObject("RopeButton");
    SceneObject& building = box("Tower", "Building", {0, 10, 40}, {20, 20, 20});
    SceneObject& vehicle = box("Van", "Vehicle", {-15, 1, 10}, {2, 2, 4});
};

TEST_F(RopeCastTest, BuildingShotStretchesToTheBuildingsOriginAndStartsTheFlight) {
    aimAt({0, 2, 30});  // the facade facing the hero
    rc.ShootRope();
    EXPECT_TRUE(rc.canMove);
    EXPECT_TRUE(animator.getBool("rope_fly_lumo"));
    EXPECT_TRUE(rope.activeSelf());
    // Rope and flight have different ends: the rope reaches for the building's origin at (0, 10,
    // 40), while the hero flies to the point that was hit, on the facade at z = 30.
    EXPECT_NEAR(ropeLength(), glm::length(glm::vec3(0, 10, 40) - handle.transform().position()),
                1e-3f);
    expectNear(rope.transform().localPosition(), {0.107f, 1.726f, 1.124f});
    expectNear(rc.targetPOS, {0, 2, 30}, 1e-2f);
    EXPECT_TRUE(heroBody().isKinematic());
    EXPECT_FALSE(heroBody().useGravity());
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(RopeCastTest, FlightShortensTheRopeToWhatIsLeftAndArrivalKeepsButtonsHidden) {
    aimAt({0, 2, 30});
    rc.ShootRope();
    frames(1);
    const float left = glm::length(rc.targetPOS - self.transform().position());
    EXPECT_NEAR(ropeLength(), left, 1e-3f);
    // The way is about 30.07 units long and a frame covers 20 / 60 = 0.33, so some 29.73 are left.
    EXPECT_NEAR(left, glm::length(rc.targetPOS) - 20 * kFrame, 1e-2f);

    // Arriving short of the building, in the open, touches nothing.
    rc.targetPOS = {0, 6, 10};
    // About 11.4 units remain, or some 35 frames, so the limit matters only if the hero never
    // arrives.
    for (int i = 0; i < 120 && rc.canMove; ++i)
        frames(1);
    EXPECT_FALSE(rc.canMove);
    EXPECT_FALSE(animator.getBool("rope_fly_lumo"));
    expectNear(self.transform().position(), {0, 6, 10});
    EXPECT_FALSE(rope.activeSelf());
    EXPECT_FALSE(heroBody().isKinematic());
    EXPECT_TRUE(heroBody().useGravity());
    EXPECT_NEAR(self.transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_FALSE(button.activeSelf());  // until the hero touches a building
}

TEST_F(RopeCastTest, TouchingABuildingEndsTheFlightAndBringsTheButtonsBack) {
    aimAt({0, 2, 30});
    rc.ShootRope();
    frames(3);
    // The contact is reported by hand, as after three frames the hero has flown just one unit and
    // is far from the tower.
    rc.collisionEnter(building);
    EXPECT_FALSE(rc.canMove);
    EXPECT_FALSE(rope.activeSelf());
    EXPECT_FALSE(heroBody().isKinematic());
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(RopeCastTest, PausedFlightAndPullStandStill) {
    aimAt({0, 2, 30});
    rc.ShootRope();
    frames(2);
    Time::setTimeScale(0);
    const glm::vec3 at = self.transform().position();
    aimAt(vehicle.transform().position());
    // The second shot goes off while the first flight is still under way, so that a flight, a pull
    // and a turn are all waiting on the stopped clock.
    rc.ShootRope();
    // Two seconds' worth of frames, twice what the pull would need if time were running.
    frames(120);
    expectNear(self.transform().position(), at);
    expectNear(vehicle.transform().position(), {-15, 1, 10});
    EXPECT_TRUE(rope.activeSelf());  // the one-second pull wait does not elapse
    EXPECT_TRUE(rc.rotateTowardsTarget);
}

TEST_F(RopeCastTest, ShotsThatMissChangeNothing) {
    struct Case {
        const char* what;
        glm::vec3 aim;
        float range;
        int ignore;
    };
    // The facade is 34 units from the camera, out of reach at a range of 25. The second case adds
    // layer 3, where the building is put below, to the mask. The sky shot climbs 28 units over 4
    // forward and so passes above the tower.
    const Case cases[] = {
        {"beyond range", {0, 2, 30}, 25, 1 << 8},
        {"through an ignored layer", {0, 2, 30}, 1000, (1 << 8) | (1 << 3)},
        {"at the sky", {0, 30, 0}, 1000, 1 << 8},
        {"at untagged ground", {0, -2, 5}, 1000, 1 << 8},
    };
    building.setActive(false);  // a collider takes its layer as it joins the world
    building.setLayer(3);
    building.setActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        aimAt(c.aim);
        rc.range = c.range;
        rc.layerToIgnore = c.ignore;
        rc.ShootRope();
        EXPECT_FALSE(rc.canMove);
        EXPECT_FALSE(rc.rotateTowardsTarget);
        EXPECT_FALSE(rope.activeSelf());
        EXPECT_FALSE(heroBody().isKinematic());
    }
}

TEST_F(RopeCastTest, VehicleShotStartsThePullAndTheTurnForOneSecond) {
    aimAt(vehicle.transform().position());
    rc.ShootRope();
    EXPECT_TRUE(vehicle.getComponent<moveTowardsHero>()->canMove);
    EXPECT_TRUE(rc.rotateTowardsTarget);
    EXPECT_TRUE(animator.getBool("rope_pull_lumo"));
    EXPECT_FALSE(rc.canMove);
    EXPECT_TRUE(rope.activeSelf());
    expectNear(rope.transform().localPosition(), {0.228f, 1.235f, 0.401f});

    // The turn is at most rotSpeed radians a second.
    const glm::vec3 before = self.transform().rotation() * glm::vec3(0, 0, 1);
    // Six frames at 2 radians a second give 0.2 radians. The vehicle is nearly a full radian to
    // the side, so the turn is still at its top speed when it is measured.
    frames(6);
    const glm::vec3 after = self.transform().rotation() * glm::vec3(0, 0, 1);
    // Rounding can push the dot product of two equal directions just above 1, where acos has no
    // result, hence the clamp.
    EXPECT_NEAR(std::acos(glm::clamp(glm::dot(before, after), -1.0f, 1.0f)), 2 * 6 * kFrame, 1e-2f);

    // With the six frames above, 1.2 s have passed since the shot, so the one-second wait is over.
    seconds(1.1f);
    EXPECT_FALSE(rope.activeSelf());
    EXPECT_FALSE(animator.getBool("rope_pull_lumo"));
    EXPECT_FALSE(rc.rotateTowardsTarget);
    // The vehicle's origin is higher than the hero's, so turning to it can tilt him. He has to
    // stand upright again afterwards.
    EXPECT_NEAR(self.transform().eulerAngles().x, 0, 1e-3f);
}

TEST_F(RopeCastTest, VehicleContactStopsTheHeroEvenWithoutAPull) {
    // The state of a pull is set up by hand, with no shot fired, so what is cleared here is
    // cleared by the contact alone.
    heroBody().setVelocity({3, 0, 4});
    rope.setActive(true);
    rc.rotateTowardsTarget = true;
    animator.setBool("rope_pull_lumo", true);
    rc.collisionEnter(vehicle);
    EXPECT_FALSE(animator.getBool("rope_pull_lumo"));
    EXPECT_FALSE(rope.activeSelf());
    EXPECT_FALSE(rc.rotateTowardsTarget);
    expectNear(heroBody().velocity(), {0, 0, 0});
}

}  // namespace
}  // namespace gc::test
