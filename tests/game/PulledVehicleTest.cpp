/*
 * Covers three small movers: the pull that draws a vehicle to the hero, the freeze of a newly
 * placed vehicle and the force that holds a balloon up. Setting canMove starts the pull, and the
 * component clears it on arrival. Time moves only through the frames a test asks for, so distances
 * and waits can be worked out exactly.
 */
#include "LevelPhysicsFixture.h"
#include "level/hover.h"
#include "level/makeKinematic.h"
#include "level/moveTowardsHero.h"

namespace gc::test {
namespace {

class PulledVehicleTest : public LevelPhysicsFixture {
  protected:
    PulledVehicleTest() {
        target.transform().setPosition({0, 0, 0});
        car.transform().setPosition({0, 0, 30});
        // Without gravity or contacts acting on the car, its path is that of the pull alone.
        carBody.setKinematic(true);
        pull.Hero = &target;
        pull.speed = 10;
        pull.upTorque = 50;
        pull.forwardTorque = 20;
        frames(2);
    }

    SceneObject& target = engine.createObject("Hero");
    // Members are built in the order they are declared, so the car has to stand before the body
    // and the pull that are added to it.
    SceneObject& car = box("Car", "Vehicle", {0, 0, 30}, {1.8f, 1.4f, 4.5f});
    RigidBody& carBody = car.addComponent<RigidBody>();
    moveTowardsHero& pull = car.addComponent<moveTowardsHero>();
};

TEST_F(PulledVehicleTest, TravelsAtItsSpeedAndStopsOnTheFirstFrameWithinThreeUnits) {
    pull.canMove = true;
    frames(1);
    // One frame covers 10 / 60 = 0.167 units, so z is now about 29.833.
    EXPECT_NEAR(car.transform().position().z, 30 - 10 * kFrame, 1e-3f);
    int frame = 1;
    // From 30 to 3 units takes about 162 frames. The limit ends the loop if the pull never stops.
    while (pull.canMove && frame < 1000) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(pull.canMove);
    const float gap = glm::length(car.transform().position() - target.transform().position());
    EXPECT_LE(gap, 3);
    EXPECT_GT(gap, 3 - 10 * kFrame);  // the first frame that got there
    expectNear(carBody.velocity(), {0, 0, 0});
    frames(30);
    EXPECT_NEAR(glm::length(car.transform().position()), gap, 1e-3f);
}

TEST_F(PulledVehicleTest, FollowsAHeroWhoMovesAndCanBePulledAgain) {
    pull.canMove = true;
    seconds(1);
    target.transform().setPosition({20, 0, 20});
    // The hero is now 20 units from the car, so 17 have to be covered, which takes 1.7 s.
    seconds(4);
    EXPECT_FALSE(pull.canMove);
    EXPECT_LE(glm::length(car.transform().position() - glm::vec3(20, 0, 20)), 3);
    target.transform().setPosition({-20, 0, 20});
    pull.canMove = true;
    seconds(5);
    EXPECT_LE(glm::length(car.transform().position() - glm::vec3(-20, 0, 20)), 3);
}

TEST_F(PulledVehicleTest, StandsStillWhilePaused) {
    pull.canMove = true;
    Time::setTimeScale(0);
    frames(60);
    expectNear(car.transform().position(), {0, 0, 30});
    EXPECT_TRUE(pull.canMove);
}

TEST_F(PulledVehicleTest, TorquesTurnADynamicVehicleOnTheWay) {
    carBody.setKinematic(false);
    carBody.setUseGravity(false);
    pull.canMove = true;
    frames(10);
    EXPECT_GT(glm::length(carBody.angularVelocity()), 0.01f);
}

class SettlingTest : public LevelPhysicsFixture {};

TEST_F(SettlingTest, PlacedVehicleFreezesThreeSecondsOfGameTimeAfterItsFirstFrame) {
    SceneObject& car = box("Car", "Vehicle", {0, 3, 0}, {1.8f, 1.4f, 4.5f});
    auto& carBody = car.addComponent<RigidBody>();
    car.addComponent<makeKinematic>();
    frames(1);
    Time::setTimeScale(0);
    // Ten seconds' worth of frames with the game clock stopped: a wait counted in frames or real
    // time would have run out.
    frames(600);
    EXPECT_FALSE(carBody.isKinematic());
    Time::setTimeScale(1);
    seconds(2.9f);
    EXPECT_FALSE(carBody.isKinematic());
    EXPECT_LT(car.transform().position().y, 3);  // it fell and settled meanwhile
    seconds(0.2f);
    EXPECT_TRUE(carBody.isKinematic());
    const glm::vec3 at = car.transform().position();
    seconds(1);
    expectNear(car.transform().position(), at);
}

TEST_F(SettlingTest, HoverForceAgainstGravityHoldsOrLifts) {
    struct Case {
        float force;  // on a body of 1 kg
        bool rises;
    };
    // At 9.81 the force cancels gravity. At 20 about 10.2 is left upwards, which lifts the balloon
    // some 5 units in a second, and at 0 it falls about 4.9, to just above 5.
    const Case cases[] = {{0, false}, {9.81f, false}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        SceneObject& o = engine.createObject("Balloon");
        o.transform().setPosition({50, 10, 50});
        o.addComponent<SphereCollider>();
        o.addComponent<RigidBody>();
        o.addComponent<hover>().speed = c.force;
        seconds(1);
        const float y = o.transform().position().y;
        if (c.rises)
            EXPECT_GT(y, 12);
        else if (c.force > 0)
            EXPECT_NEAR(y, 10, 0.3f);  // a step of free fall before the first push
        else
            EXPECT_LT(y, 6);
        // The next balloon starts at the same spot, so this one has to be gone or the two would
        // collide.
        o.destroy();
        frames(1);
    }
}

}  // namespace
}  // namespace gc::test
