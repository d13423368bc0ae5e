#include "PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonTree.h"

namespace gc::test {
namespace {

class BodyTest : public PhysicsTest {
  protected:
    SceneObject& crate(glm::vec3 position, const std::function<void(RigidBody&)>& set = {}) {
        SceneObject& o = object("Crate", position);
        add<RigidBody>(o, set);
        add<BoxCollider>(o);
        return o;
    }
};

TEST_F(BodyTest, GravityAndKinematicDecideWhetherABodyFalls) {
    struct Case {
        const char* what;
        std::function<void(RigidBody&)> set;
        float fallenAfterOneSecond;
    };
    // Fifty steps of 0.02 s at 9.81 m/s², velocity first: 9.81 * 0.02² * 50 * 51 / 2.
    const std::vector<Case> cases = {
        {"dynamic with gravity", {}, 5.003f},
        {"gravity off", [](RigidBody& b) { b.setUseGravity(false); }, 0},
        {"kinematic", [](RigidBody& b) { b.setKinematic(true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& o = crate({0, 100, 0}, c.set);
        steps(50);
        EXPECT_NEAR(100 - o.transform().position().y, c.fallenAfterOneSecond, 0.01f);
    }
}

TEST_F(BodyTest, AKinematicBodyFollowsItsObjectAndPushesWhatIsInTheWay) {
    SceneObject& pusher = crate({0, 0, 0}, [](RigidBody& b) { b.setKinematic(true); });
    SceneObject& pushed = object("Pushed", {1.5f, 0, 0});
    add<RigidBody>(pushed, [](RigidBody& b) { b.setUseGravity(false); });
    add<BoxCollider>(pushed);
    for (int i = 0; i < 25; ++i) {
        pusher.transform().setPosition({0.1f * (i + 1), 0, 0});
        steps(1);
    }
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 2.5f);
    EXPECT_GT(pushed.transform().position().x, 2.9f);  // kept ahead of the pusher
}

TEST_F(BodyTest, VelocityForceAndTorqueMoveADynamicBody) {
    SceneObject& o = crate({0, 0, 0}, [](RigidBody& b) {
        b.setUseGravity(false);
        b.setMass(2);
    });
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setVelocity({3, 0, 0});
    steps(50);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-3);

    body.setVelocity({0, 0, 0});
    body.addForce({0, 0, 10});  // 5 m/s² for one step, then spent
    steps(3);
    EXPECT_NEAR(body.velocity().z, 5 * Time::kPhysicsStep, 1e-5);

    // Turned a quarter about x, the body's own up axis is the world's z.
    body.setVelocity({0, 0, 0});
    o.transform().setEulerAngles({90, 0, 0});
    steps(1);
    body.addRelativeTorque({0, 1, 0});
    steps(1);
    const glm::vec3 spin = body.angularVelocity();
    EXPECT_GT(std::abs(spin.z), 1e-3);
    EXPECT_NEAR(spin.x, 0, 1e-6);
    EXPECT_NEAR(spin.y, 0, 1e-6);
}

// Whatever places its object moves the body: code setting it, or moving what holds it.
TEST_F(BodyTest, ABodyMovedByCodeGoesOnFromThere) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& o, SceneObject& holder, SceneObject& elsewhere)> move;
    };
    const std::vector<Case> cases = {
        {"its object placed",
         [](SceneObject& o, SceneObject&, SceneObject&) {
             o.transform().setPosition({50, 10, 0});
         }},
        {"its holder moved",
         [](SceneObject&, SceneObject& holder, SceneObject&) {
             holder.transform().setPosition({50, 0, 0});
         }},
        {"put under another holder",
         [](SceneObject& o, SceneObject&, SceneObject& elsewhere) {
             o.setParent(&elsewhere, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& holder = engine.createObject("Holder");
        SceneObject& elsewhere = engine.createObject("Elsewhere");
        elsewhere.transform().setPosition({50, 0, 0});
        SceneObject& o = crate({0, 10, 0});
        o.setParent(&holder);
        steps(10);
        c.move(o, holder, elsewhere);
        const float placedAt = o.transform().position().y;
        steps(1);
        EXPECT_NEAR(o.transform().position().x, 50, 1e-4);
        EXPECT_LT(o.transform().position().y, placedAt);  // still falling, from the new place
    }
}

// A kinematic body takes the speed of the moves that lead it, so it pushes what it meets; a jump
// to another place (a script's teleport) is no move and lends it none.
TEST_F(BodyTest, AKinematicBodyTakesTheSpeedOfAMoveButNotOfAJump) {
    struct Case {
        const char* what;
        bool jump;
        float speedAfter;  // m/s along x, in the step that takes the move
    };
    for (const Case& c : {Case{"led 0.1 m along", false, 5}, Case{"jumped 0.1 m along", true, 0}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& o = crate({0, 0, 0}, [](RigidBody& b) {
            b.setKinematic(true);
            b.setUseGravity(false);
        });
        RigidBody& body = *o.getComponent<RigidBody>();
        steps(2);
        if (c.jump)
            body.jumpWithObject();
        o.transform().setPosition({0.1f, 0, 0});
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.speedAfter, 1e-3);
        // A later move leads it again.
        o.transform().setPosition({0.2f, 0, 0});
        steps(1);
        EXPECT_NEAR(body.velocity().x, 5, 1e-3);
    }
}

// A pull adds its torque at every frame; paused for a while, it must not spin the vehicle
// with all of those frames' torque once the game goes on.
TEST_F(BodyTest, PushesWhileTimeStandsStillAreNotKeptForLater) {
    struct Case {
        const char* what;
        std::function<void(RigidBody&)> push;
        std::function<float(const RigidBody&)> speed;
    };
    const std::vector<Case> cases = {
        {"force",
         [](RigidBody& b) {
             b.addForce({10, 0, 0});
         },
         [](const RigidBody& b) { return glm::length(b.velocity()); }},
        {"relative torque",
         [](RigidBody& b) {
             b.addRelativeTorque({0, 10, 0});
         },
         [](const RigidBody& b) { return glm::length(b.angularVelocity()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& o = crate({0, 0, 0}, [](RigidBody& b) { b.setUseGravity(false); });
        RigidBody& body = *o.getComponent<RigidBody>();
        steps(1);
        Time::setTimeScale(0);
        for (int i = 0; i < 50; ++i) {
            c.push(body);
            steps(1);
        }
        Time::setTimeScale(1);
        steps(1);
        EXPECT_EQ(c.speed(body), 0);
        c.push(body);  // and once running again, a push moves it
        steps(1);
        EXPECT_GT(c.speed(body), 0);
    }
}

TEST_F(BodyTest, SwitchingKinematicStopsAndReleasesTheBody) {
    SceneObject& o = crate({0, 100, 0});
    RigidBody& body = *o.getComponent<RigidBody>();
    steps(20);
    body.setKinematic(true);
    const float held = o.transform().position().y;
    steps(20);
    EXPECT_FLOAT_EQ(o.transform().position().y, held);
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    body.setKinematic(false);
    steps(20);
    EXPECT_LT(o.transform().position().y, held - 0.5f);
}

// A scene or a script writes a live body's settings through the body's own operations, so the
// body in the world changes with them.
TEST_F(BodyTest, SettingsWrittenThroughTheRegistryChangeALiveBody) {
    struct NoPaths : FieldContext {
        SceneObject* object(std::string_view) const override { return nullptr; }
    };
    ComponentRegistry registry;
    RigidBody::describe(registry);
    const TypeInfo& type = *registry.find("RigidBody");
    struct Case {
        const char* field;
        bool gravityBefore;
        float fallenAfterOneSecond;
    };
    const Case cases[] = {{"useGravity", false, 5.003f}, {"isKinematic", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SetUp();
        SceneObject& o =
            crate({0, 100, 0}, [&](RigidBody& b) { b.setUseGravity(c.gravityBefore); });
        RigidBody& body = *o.getComponent<RigidBody>();
        steps(1);
        const float before = o.transform().position().y;
        type.field(c.field)->read(type.self(body), JsonTree::parse("true").root(), NoPaths());
        EXPECT_EQ(type.field(c.field)->text(type.self(body)), "true");
        steps(50);
        EXPECT_NEAR(before - o.transform().position().y, c.fallenAfterOneSecond, 0.01f);
    }
}

// A body carried by its object while kinematic (the hero on the rope) must not fly on at the
// carrying speed once released.
TEST_F(BodyTest, ABodyCarriedWhileKinematicIsReleasedAtRest) {
    SceneObject& o = crate({0, 0, 0}, [](RigidBody& b) {
        b.setKinematic(true);
        b.setUseGravity(false);
    });
    RigidBody& body = *o.getComponent<RigidBody>();
    for (int i = 1; i <= 10; ++i) {
        o.transform().setPosition({0.5f * i, 0, 0});  // 25 m/s
        steps(1);
    }
    body.setKinematic(false);
    steps(10);
    EXPECT_NEAR(o.transform().position().x, 5, 1e-3);
    EXPECT_EQ(body.velocity(), glm::vec3(0));
}

// Sets its body's speed at every step as a walker does: `walk` across, its own fall kept.
class Walker : public Component {
  public:
    glm::vec3 walk{0.0f};
    void onPhysicsStep() override {
        RigidBody& body = *object().getComponent<RigidBody>();
        body.setVelocity({walk.x, body.velocity().y, walk.z});
    }
};

// A speed set at every step must not hold a resting body awake, and must wake a sleeping one.
TEST_F(BodyTest, ABodyWhoseSpeedCodeSetsSleepsAtRestAndWakesToWalk) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& o = crate({0, 0.5f, 0});
    Walker& walker = add<Walker>(o);
    const RigidBody& body = *o.getComponent<RigidBody>();
    struct Case {
        const char* name;
        glm::vec3 walk;
        bool asleep;
        float xAfter;  // where it stands after the steps, about
    };
    const Case cases[] = {
        {"standing", {0, 0, 0}, true, 0.0f},
        {"walking from asleep", {2, 0, 0}, false, 6.0f},
        {"stopped again", {0, 0, 0}, true, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walker.walk = c.walk;
        steps(150);  // two seconds at rest put a body to sleep
        EXPECT_EQ(body.sleeping(), c.asleep);
        EXPECT_NEAR(o.transform().position().x, c.xAfter, 0.3f);
    }
}

TEST_F(BodyTest, AFrozenBodyDoesNotTipOver) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& hero = object("Hero", {0, 1.0f, 0});
    add<RigidBody>(hero, [](RigidBody& b) { b.setFreezeRotation(true); });
    add<CapsuleCollider>(hero, [](CapsuleCollider& c) {
        c.radius = 0.3f;
        c.height = 1.8f;
    });
    hero.getComponent<RigidBody>()->addRelativeTorque({50, 0, 50});
    steps(100);
    EXPECT_NEAR(hero.transform().position().y, 0.9f, 0.02f);  // stands on its end
    EXPECT_EQ(hero.getComponent<RigidBody>()->angularVelocity(), glm::vec3(0));
}

}  // namespace
}  // namespace gc::test
