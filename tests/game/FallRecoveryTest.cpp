#include "LevelPhysicsFixture.h"
#include "level/FallRecovery.h"

namespace gc::test {
namespace {

// Ground 400 m across, so anything pushed past x = 200 falls off it.
class FallRecoveryTest : public LevelPhysicsFixture {
  protected:
    // A box body with the recovery, as a vehicle carries it.
    FallRecovery& faller(const glm::vec3& at, float heading = 0) {
        SceneObject& o = inactive("Faller", "", at);
        o.transform().setEulerAngles({0, heading, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {1.8f, 1.4f, 4.5f};
        box.center = {0, 0.7f, 0};
        o.addComponent<RigidBody>().setMass(1200);
        FallRecovery& r = o.addComponent<FallRecovery>();
        r.onPutBack.listen([this] { ++putBacksHeard; });
        o.setActive(true);
        return r;
    }
    static Transform& placeOf(FallRecovery& r) { return r.object().transform(); }

    int putBacksHeard = 0;
};

TEST_F(FallRecoveryTest, WhatFallsOffTheCityComesBackWhereItLastStoodAndSaysSo) {
    struct Case {
        const char* what;
        glm::vec3 standsAt;  // where it is set down to settle
        glm::vec3 settlesAt;
    };
    const Case cases[] = {
        {"on the ground near the edge", {195, 0.5f, 0}, {195, 0, 0}},
        {"on a roof", {0, 12.5f, 0}, {0, 12, 0}},
    };
    box("Roof", "", {0, 6, 0}, {10, 12, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FallRecovery& r = faller({-50, 0.5f, 0});
        seconds(1);
        placeOf(r).setPosition(c.standsAt);
        seconds(2);
        // Past the edge, and tipped over on the way down.
        placeOf(r).setPosition({215, 5, 0});
        placeOf(r).setEulerAngles({70, 0, 30});
        const int heard = putBacksHeard;
        seconds(3);
        EXPECT_EQ(putBacksHeard, heard + 1);
        EXPECT_EQ(r.putBacks, 1);
        expectNear(placeOf(r).position(), c.settlesAt, 0.1f);
        EXPECT_NEAR((placeOf(r).rotation() * glm::vec3(0, 1, 0)).y, 1, 1e-3f);
        EXPECT_NEAR(glm::length(r.object().getComponent<RigidBody>()->velocity()), 0, 0.1f);
        r.object().destroy();
        frames(1);
    }
}

TEST_F(FallRecoveryTest, ItComesBackFacingAsItStood) {
    FallRecovery& r = faller({0, 0.5f, 0}, 40);
    seconds(1);
    placeOf(r).setPosition({250, 20, 0});
    placeOf(r).setEulerAngles({0, 200, 0});
    seconds(3);
    EXPECT_EQ(r.putBacks, 1);
    EXPECT_NEAR(placeOf(r).eulerAngles().y, 40, 0.5f);
}

TEST_F(FallRecoveryTest, AFlightThroughTheAirIsNotASafePlace) {
    FallRecovery& r = faller({0, 0.5f, 0});
    seconds(1);
    // Thrown off the edge from high up: no step of the way there stood on anything.
    placeOf(r).setPosition({190, 30, 0});
    r.object().getComponent<RigidBody>()->setVelocity({15, 0, 0});
    seconds(5);
    EXPECT_EQ(r.putBacks, 1);
    expectNear(placeOf(r).position(), {0, 0, 0}, 0.1f);
}

TEST_F(FallRecoveryTest, ABodyAtRestStillGetsCaughtWhenItIsMovedOffTheEdge) {
    FallRecovery& r = faller({0, 0.5f, 0});
    seconds(2);
    ASSERT_TRUE(r.resting());
    placeOf(r).setPosition({260, 0, 0});
    seconds(3);
    EXPECT_EQ(r.putBacks, 1);
    expectNear(placeOf(r).position(), {0, 0, 0}, 0.1f);
}

}  // namespace
}  // namespace gc::test
