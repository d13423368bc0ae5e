/*
 * Checks which enter, exit, hit and part events a pair of colliders causes, who hears them and at
 * which step. Each test builds a small scene with the fixture's helpers, advances it with steps()
 * and compares take() or heardBy() with the lines expected. All of them share one log, and take()
 * empties it, so a check covers only what happened since the last one. Tests with a table call
 * SetUp() again for every case to start from a new scene. Where the two sides of a pair may be
 * told in either order, the matchers are unordered.
 */
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"

namespace gc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Keeps the lines whose hearer is the named object, in the order they were written. The search may
// match at position 0 only, so "Ball" finds "Ball>enter:Zone" but not "Zone>enter:Ball", where the
// ball is the other side.
std::vector<std::string> heardBy(const std::vector<std::string>& log, const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.rfind(name + ">", 0) == 0)
            out.push_back(line);
    return out;
}

class ContactTest : public PhysicsTest {};

// A 2 m trigger cube at the origin; something passes through it along x.
TEST_F(ContactTest, OneEnterAndOneExitAsSomethingPassesThroughATrigger) {
    struct Case {
        const char* mover;
        bool kinematic;
    };
    for (const Case& c : {Case{"dynamic body driven by its velocity", false},
                          Case{"kinematic body led by its object", true}}) {
        SCOPED_TRACE(c.mover);
        SetUp();
        // SetUp() opens a new scene but leaves the log as it is, so lines from the case before
        // would otherwise be counted in this one.
        log.clear();
        box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        SceneObject& ball = sphereBody("Ball", {-3, 0, 0}, 0.5f);
        RigidBody& body = *ball.getComponent<RigidBody>();
        body.setKinematic(c.kinematic);
        const glm::vec3 speed(5, 0, 0);
        auto advance = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Both movers cover the same way: 5 m/s over one physics step, which is 0.1 m. The
                // kinematic one is placed there by hand; the dynamic one gets its velocity afresh
                // before every step, so nothing it meets can slow it for long.
                if (c.kinematic)
                    ball.transform().setPosition(ball.transform().position() +
                                                 speed * Time::kPhysicsStep);
                else
                    body.setVelocity(speed);
                steps(1);
            }
        };
        advance(10);  // the ball's front is at x = -1.5: not yet in
        EXPECT_THAT(take(), IsEmpty());
        // The centre goes from x = -2 to 0, so the front crosses the zone's near face at x = -1 on
        // the way. Many steps pass while inside, yet only one enter per side may be heard.
        advance(20);  // well inside
        EXPECT_THAT(take(), UnorderedElementsAre("Ball>enter:Zone", "Zone>enter:Ball"));
        // The centre goes on from x = 0 to 3, which leaves the ball's back at 2.5, clear of the
        // zone's far face at 1.
        advance(30);  // out at the far side
        EXPECT_THAT(take(), UnorderedElementsAre("Ball>exit:Zone", "Zone>exit:Ball"));
        advance(10);
        EXPECT_THAT(take(), IsEmpty());
    }
}

// A test on bounds alone would report a contact here. The sphere's bounds reach x = 1 and y = 1,
// and the crate's corner at (0.8, 0.8) lies within them, but it is 1.13 m from a centre whose
// radius is 1 m.
TEST_F(ContactTest, BoundingBoxesThatOverlapAreNotContact) {
    SceneObject& zone = object("Zone", {0, 0, 0});
    add<SphereCollider>(zone, [](SphereCollider& c) {
        c.radius = 1;
        c.isTrigger = true;
    });
    // Its near corner is 1.13 m from the sphere's centre, inside the sphere's bounds.
    SceneObject& crate = object("Crate", {1.3f, 1.3f, 0});
    // Without gravity the crate stays where it is put, so the distance to its corner holds for all
    // ten steps.
    add<RigidBody>(crate, [](RigidBody& b) { b.setUseGravity(false); });
    add<BoxCollider>(crate);
    steps(10);
    EXPECT_THAT(take(), IsEmpty());
    crate.transform().setPosition({1.1f, 1.1f, 0});  // corner now 0.85 m away
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Crate>enter:Zone", "Zone>enter:Crate"));
}

// A ball at rest inside a trigger; then one side of the pair goes away.
TEST_F(ContactTest, LeavingTheWorldEndsEachOpenPairOnce) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& ball, SceneObject& zone)> act;
        // An object whose collider or body is switched off still hears its own exit. One that is
        // deactivated or destroyed does not, so those cases list the other side's line only.
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"the trigger's collider is disabled",
         [](SceneObject&, SceneObject& zone) {
             zone.getComponent<BoxCollider>()->setEnabled(false);
         },
         {"Ball>exit:Zone", "Zone>exit:Ball"}},
        {"the ball's collider is disabled",
         [](SceneObject& ball, SceneObject&) {
             ball.getComponent<SphereCollider>()->setEnabled(false);
         },
         {"Ball>exit:Zone", "Zone>exit:Ball"}},
        {"the ball's body is disabled",
         [](SceneObject& ball, SceneObject&) { ball.getComponent<RigidBody>()->setEnabled(false); },
         {"Ball>exit:Zone", "Zone>exit:Ball"}},
        {"the ball is deactivated",
         [](SceneObject& ball, SceneObject&) { ball.setActive(false); },
         {"Zone>exit:Ball"}},
        {"the trigger is deactivated",
         [](SceneObject&, SceneObject& zone) { zone.setActive(false); },
         {"Ball>exit:Zone"}},
        {"the ball is destroyed",
         [](SceneObject& ball, SceneObject&) { ball.destroy(); },
         {"Zone>exit:Ball"}},
        {"the trigger's parent is destroyed",
         [](SceneObject&, SceneObject& zone) { zone.parent()->destroy(); },
         {"Ball>exit:Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log.clear();
        SceneObject& holder = engine.createObject("Holder");
        SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        // The zone hangs under a holder so that one case can destroy it through its parent.
        zone.setParent(&holder);
        SceneObject& ball = sphereBody("Ball", {0, 0, 0}, 0.5f);
        steps(2);
        // An assertion that stops the test: without an open pair, the exits looked for below would
        // mean nothing.
        ASSERT_THAT(take(), UnorderedElementsAre("Ball>enter:Zone", "Zone>enter:Ball"));
        c.act(ball, zone);
        steps(1);  // a destroyed object goes at the end of this frame
        EXPECT_THAT(take(), ::testing::UnorderedElementsAreArray(c.heard));
        // The pair must be forgotten once it has ended: further steps may neither repeat the exit
        // nor open the pair again.
        steps(5);
        EXPECT_THAT(take(), IsEmpty());
    }
}

TEST_F(ContactTest, AColliderEnabledAgainInsideATriggerEntersAgainAtTheNextStep) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& ball = sphereBody("Ball", {0, 0, 0}, 0.5f);
    steps(1);
    take();
    auto& collider = *ball.getComponent<SphereCollider>();
    // Switching a collider off ends its pairs at once, inside the call: the exits are in the log
    // before any step is run.
    collider.setEnabled(false);
    EXPECT_THAT(take(), UnorderedElementsAre("Ball>exit:Zone", "Zone>exit:Ball"));
    // Switching it on tells nothing yet. The overlap is found by the next step, which then reports
    // a new enter although the ball never moved.
    collider.setEnabled(true);
    EXPECT_THAT(take(), IsEmpty());
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Ball>enter:Zone", "Zone>enter:Ball"));
}

// Collects a pickup on entry by switching its collider off, as the game's triggers do.
class SpendOnEnter : public Component {
  protected:
    // Runs while the enter itself is being told, so the pair is ended from within its own event.
    // It counts on the other object having a BoxCollider, which box() gives the pickup.
    void onTriggerEnter(SceneObject& other) override {
        other.getComponent<BoxCollider>()->setEnabled(false);
    }
};

TEST_F(ContactTest, ATriggerSpentOnEntryIsHeardEnteringThenLeavingByBothSides) {
    box("Pickup", {0, 0, 0}, {1, 1, 1}, true);
    SceneObject& ball = sphereBody("Ball", {-2, 0, 0}, 0.5f);
    ball.addComponent<SpendOnEnter>();
    // Sixty steps of 0.08 m take the ball from x = -2 to 2.8, right through the pickup. The two
    // touch while the centre is between -1 and 1, so a collider that was still on would be
    // noticed.
    for (int i = 0; i < 60; ++i) {
        ball.getComponent<RigidBody>()->setVelocity({4, 0, 0});
        steps(1);
    }
    // The order matters here. The exit is caused inside the enter, and each side must still hear
    // the enter first. Looking at one side at a time leaves open how the lines of the two are
    // mixed.
    EXPECT_THAT(heardBy(log, "Ball"), ElementsAre("Ball>enter:Pickup", "Ball>exit:Pickup"));
    EXPECT_THAT(heardBy(log, "Pickup"), ElementsAre("Pickup>enter:Ball", "Pickup>exit:Ball"));
}

TEST_F(ContactTest, NothingMovesOrEntersWhileTimeStandsStill) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    // The front is at x = -1.1, only 0.1 m short of the zone, so a single step at 5 m/s would be
    // enough to reach it. Gravity is on, so a fall would show as well.
    SceneObject& ball = sphereBody("Ball", {-1.6f, 0, 0}, 0.5f, true);
    steps(1);  // the ball's body is made and steps once, still outside
    ball.getComponent<RigidBody>()->setVelocity({5, 0, 0});
    const glm::vec3 before = ball.transform().position();
    // Frames go on with their usual length, but with a scale of 0 no physics time passes, so the
    // position must stay exactly equal.
    Time::setTimeScale(0);
    steps(100);
    EXPECT_EQ(ball.transform().position(), before);
    EXPECT_THAT(take(), IsEmpty());
    Time::setTimeScale(1);
    // The velocity given before the pause is still there: five steps move the front from x = -1.1
    // to about -0.6, into the zone.
    steps(5);
    EXPECT_THAT(take(), UnorderedElementsAre("Ball>enter:Zone", "Zone>enter:Ball"));
}

TEST_F(ContactTest, SolidsBeginAndEndACollisionNamingEachOther) {
    // The box is 1 m high with its centre at y = -0.5, so its top is at y = 0. The other tests
    // with a ground use the same height.
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& ball = sphereBody("Ball", {0, 1, 0}, 0.5f, true);
    steps(100);  // falls half a metre and settles
    // One hit per side for the whole fall: a bounce or a jitter while settling must not show up as
    // part and hit again.
    EXPECT_THAT(take(), UnorderedElementsAre("Ball>hit:Ground", "Ground>hit:Ball"));
    ball.transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Ball>part:Ground", "Ground>part:Ball"));
}

TEST_F(ContactTest, ASleepingBodyStaysAsleepAndInContact) {
    // The zone reaches 2 m from the origin each way, so it holds the whole crate and also overlaps
    // the ground.
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    add<RigidBody>(crate);
    add<BoxCollider>(crate);
    steps(200);  // settles, then falls asleep after two seconds at rest
    const RigidBody& body = *crate.getComponent<RigidBody>();
    ASSERT_TRUE(body.sleeping());
    take();
    const glm::vec3 resting = crate.transform().position();
    steps(200);
    EXPECT_TRUE(body.sleeping());
    // Compared exactly, since a sleeping body may not drift even a little.
    EXPECT_EQ(crate.transform().position(), resting);
    EXPECT_THAT(take(), IsEmpty());
    // The zone and the ground overlap too, but neither has a body, so they make no pair and the
    // count stays at two.
    EXPECT_EQ(world().contactCount(), 2u);  // ground and zone
}

// Fixed colliders rest between moves like sleeping bodies; what code does to one still reaches
// a sleeping body at the next step, and leaves it asleep.
TEST_F(ContactTest, AFixedColliderPlacedByCodeMeetsASleepingBody) {
    struct Case {
        const char* what;
        glm::vec3 zoneAt;  // where the trigger stands while the crate falls asleep
        bool zoneEnabled;
        // What is done to the zone once the crate is asleep. The crate itself is not touched, so
        // it is the zone's change alone that must bring the pair up for a new look.
        std::function<void(SceneObject& zone)> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"enabled around it",
         {0, 0, 0},
         false,
         [](SceneObject& zone) { zone.getComponent<BoxCollider>()->setEnabled(true); },
         {"Crate>enter:Zone", "Zone>enter:Crate"}},
        {"moved onto it",
         {10, 0, 0},
         true,
         [](SceneObject& zone) {
             zone.transform().setPosition({0, 0, 0});
         },
         {"Crate>enter:Zone", "Zone>enter:Crate"}},
        {"moved away from it",
         {0, 0, 0},
         true,
         [](SceneObject& zone) {
             zone.transform().setPosition({10, 0, 0});
         },
         {"Crate>exit:Zone", "Zone>exit:Crate"}},
        {"carried onto it by what holds it",
         {10, 0, 0},
         true,
         [](SceneObject& zone) {
             // The zone is at x = 10 under a holder at the origin, so the holder at -10 brings it
             // to 0. The zone's own position is not written, so the move has to be noticed through
             // the parent.
             zone.parent()->transform().setPosition({-10, 0, 0});
         },
         {"Crate>enter:Zone", "Zone>enter:Crate"}},
        {"carried away from it by what holds it",
         {0, 0, 0},
         true,
         [](SceneObject& zone) {
             zone.parent()->transform().setPosition({10, 0, 0});
         },
         {"Crate>exit:Zone", "Zone>exit:Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        SceneObject& zone = box("Zone", c.zoneAt, {4, 4, 4}, true);
        zone.setParent(&engine.createObject("Holder"));
        // Switched off before the first step, so a zone that starts disabled has not met the crate
        // yet.
        zone.getComponent<BoxCollider>()->setEnabled(c.zoneEnabled);
        SceneObject& crate = object("Crate", {0, 0.5f, 0});
        add<RigidBody>(crate);
        add<BoxCollider>(crate);
        steps(200);
        const RigidBody& body = *crate.getComponent<RigidBody>();
        ASSERT_TRUE(body.sleeping());
        // Drops what was heard while settling: the hit on the ground and, where the zone already
        // stood around the crate, the enter.
        take();
        c.act(zone);
        steps(1);
        EXPECT_THAT(take(), ::testing::UnorderedElementsAreArray(c.heard));
        steps(5);
        EXPECT_THAT(take(), IsEmpty());
        // A trigger coming or going must not wake the body.
        EXPECT_TRUE(body.sleeping());
    }
}

// Nothing near a sleeping crate is awake, so its contacts are not looked at; what code does to
// it still ends them, and only when they really end.
TEST_F(ContactTest, ASleepingBodyKeepsItsContactsUntilItReallyLeaves) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& crate)> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"left alone", [](SceneObject&) {}, {}},
        {"made kinematic where it lies",
         [](SceneObject& crate) { crate.getComponent<RigidBody>()->setKinematic(true); },
         {}},
        {"made kinematic and back",
         [](SceneObject& crate) {
             // Both changes fall between two steps. The kind of body changes twice, but the crate
             // still touches the same things, so no exit or second enter may be told.
             crate.getComponent<RigidBody>()->setKinematic(true);
             crate.getComponent<RigidBody>()->setKinematic(false);
         },
         {}},
        {"carried away by what holds it",
         [](SceneObject& crate) {
             // The crate ends up near y = 20, far above the zone's top at y = 2, so both of its
             // pairs end together.
             crate.parent()->transform().setPosition({0, 20, 0});
         },
         {"Crate>part:Ground", "Ground>part:Crate", "Crate>exit:Zone", "Zone>exit:Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log.clear();
        box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        SceneObject& crate = object("Crate", {0, 0.5f, 0});
        crate.setParent(&engine.createObject("Holder"));
        add<RigidBody>(crate);
        add<BoxCollider>(crate);
        steps(200);
        ASSERT_TRUE(crate.getComponent<RigidBody>()->sleeping());
        take();
        c.act(crate);
        steps(10);
        EXPECT_THAT(take(), ::testing::UnorderedElementsAreArray(c.heard));
        // The world's own count must agree with the log: both pairs are kept where nothing was
        // heard, and none is left once the crate was carried off.
        EXPECT_EQ(world().contactCount(), c.heard.empty() ? 2u : 0u);
    }
}

// A kinematic ball that meets moving things only, led along x through what stands there.
TEST_F(ContactTest, AKinematicBodyThatMeetsMovingOnesOnlyPassesTheRest) {
    struct Case {
        const char* standing;
        bool kinematic, dynamic, trigger;  // the thing in its way
        // Fixed colliders and other kinematic bodies are passed without an event. A trigger is met
        // even though it has no body.
        bool met;
    };
    for (const Case& c : {Case{"a fixed collider", false, false, false, false},
                          Case{"a kinematic body", true, false, false, false},
                          Case{"a dynamic body", false, true, false, true},
                          Case{"a trigger", false, false, true, true}}) {
        SCOPED_TRACE(c.standing);
        SetUp();
        log.clear();
        SceneObject& thing = box("Thing", {0, 0, 0}, {1, 1, 1}, c.trigger);
        // With neither flag set the thing gets no body and stays a fixed collider or a plain
        // trigger.
        if (c.kinematic || c.dynamic)
            add<RigidBody>(thing, [&](RigidBody& b) {
                b.setUseGravity(false);
                b.setKinematic(c.kinematic);
            });
        SceneObject& ball = sphereBody("Ball", {-3, 0, 0}, 0.5f);
        RigidBody& body = *ball.getComponent<RigidBody>();
        body.setKinematic(true);
        body.setMeetsMovingOnly(true);
        // Thirty steps of 0.1 m lead the ball from x = -3 to the middle of the thing. They overlap
        // from x = -1 on, so there are many steps in which to meet.
        for (int i = 0; i < 30; ++i) {
            ball.transform().setPosition(ball.transform().position() + glm::vec3(0.1f, 0, 0));
            steps(1);
        }
        EXPECT_EQ(!heardBy(log, "Ball").empty(), c.met);
    }
    // Let go, it is an ordinary dynamic body again and lands on the ground.
    SetUp();
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& ball = sphereBody("Ball", {0, 2, 0}, 0.5f, true);
    RigidBody& body = *ball.getComponent<RigidBody>();
    body.setKinematic(true);
    body.setMeetsMovingOnly(true);
    steps(2);
    // The moving-only setting is left on. It must count for nothing once the body is no longer
    // kinematic, or the ball would fall through the ground.
    body.setKinematic(false);
    steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, ABodyDoesNotTouchTheTriggerThatRidesOnIt) {
    SceneObject& car = object("Car", {0, 0, 0});
    add<RigidBody>(car, [](RigidBody& b) { b.setUseGravity(false); });
    add<BoxCollider>(car, [](BoxCollider& c) { c.size = {2, 1, 4}; });
    SceneObject& door = car.createChild("Door");
    // createChild() gives a bare object, unlike object(), so the door needs its own log to be
    // heard.
    door.addComponent<ContactLog>(log);
    add<BoxCollider>(door, [](BoxCollider& c) {
        c.size = {4, 2, 6};
        c.isTrigger = true;
    });
    // The door's box wholly encloses the car's. It has no body of its own and belongs to the
    // car's, so the two make no pair.
    steps(5);
    EXPECT_THAT(take(), IsEmpty());
    // Driven towards a fixed wall, the door arrives first and reports it.
    box("Wall", {0, 0, 5}, {10, 4, 1});
    // Ten steps of 0.2 m drive the car 2 m. The wall's face is at z = 4.5: the door's front goes
    // from 3 to 5 and enters, while the car's goes from 2 to 4 and stays short.
    for (int i = 0; i < 10; ++i) {
        car.getComponent<RigidBody>()->setVelocity({0, 0, 10});
        steps(1);
    }
    EXPECT_THAT(heardBy(log, "Door"), ElementsAre("Door>enter:Wall"));
    EXPECT_THAT(heardBy(log, "Car"), IsEmpty());
}

}  // namespace
}  // namespace gc::test
