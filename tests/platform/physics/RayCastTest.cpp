/*
 * Checks what rays, swept balls and rays for bodies meet in the physics world, at what distance,
 * and whether a kept cast still holds after the world has changed. Tests place colliders, run a
 * step so that the world knows where they are, and then ask. The expected distances follow from
 * the boxes' positions and half sizes. Tests with a table call SetUp() and build their scene again
 * for every case, since a case may move or destroy part of it.
 */
#include <stdexcept>

#include "PhysicsFixture.h"

namespace gc::test {
namespace {

class RayCastTest : public PhysicsTest {
  public:
    // Along +z from the origin: a trigger, then Near (layer 0, face at z = 4), then Far
    // (layer 3, face at z = 9), then Last (layer 31, face at z = 19).
    void build() {
        box("Fog", {0, 0, 2}, {2, 2, 1}, true);
        near = &box("Near", {0, 0, 5}, {2, 2, 2});
        box("Far", {0, 0, 10}, {2, 2, 2}, false, 3);
        box("Last", {0, 0, 20}, {2, 2, 2}, false, 31);
        steps(1);
    }
    // Set by build() and good for that scene only, so build() has to follow each SetUp() before a
    // case uses it.
    SceneObject* near = nullptr;
};

TEST_F(RayCastTest, FindsTheNearestSolidColliderOnTheLayersOfTheMask) {
    struct Case {
        const char* what;
        std::function<void(RayCastTest&)> change;
        // Need not have length 1: {0, 0, 7} still gives a distance of 4 m and not a seventh of it.
        // A zero direction meets nothing.
        glm::vec3 direction;
        float range;
        // Bit n lets layer n be met. ~1 clears bit 0, so Near on layer 0 is passed and Far is met
        // at 9. Layer 31 uses the top bit, hence the unsigned shift and the cast.
        int mask;
        const char* hit;  // nullptr: nothing
        float distance;
    };
    const auto none = [](RayCastTest&) {};
    const std::vector<Case> cases = {
        {"every layer", none, {0, 0, 1}, 100, kAllLayers, "Near", 4},
        {"a long direction is only a direction", none, {0, 0, 7}, 100, kAllLayers, "Near", 4},
        {"layer 0 left out", none, {0, 0, 1}, 100, ~1, "Far", 9},
        {"only layer 3", none, {0, 0, 1}, 100, 1 << 3, "Far", 9},
        {"only layer 31", none, {0, 0, 1}, 100, static_cast<int>(1u << 31), "Last", 19},
        {"a layer nothing is on", none, {0, 0, 1}, 100, 1 << 5, nullptr, 0},
        {"range short of the face", none, {0, 0, 1}, 3.9f, kAllLayers, nullptr, 0},
        {"range just past the face", none, {0, 0, 1}, 4.1f, kAllLayers, "Near", 4},
        {"no direction", none, {0, 0, 0}, 100, kAllLayers, nullptr, 0},
        {"no range", none, {0, 0, 1}, 0, kAllLayers, nullptr, 0},
        {"away from everything", none, {0, 0, -1}, 100, kAllLayers, nullptr, 0},
        {"Near's collider disabled",
         [](RayCastTest& t) { t.near->getComponent<BoxCollider>()->setEnabled(false); },
         {0, 0, 1},
         100,
         kAllLayers,
         "Far",
         9},
        {"Near deactivated",
         [](RayCastTest& t) { t.near->setActive(false); },
         {0, 0, 1},
         100,
         kAllLayers,
         "Far",
         9},
        {"Near destroyed",
         [](RayCastTest& t) {
             // Destroying takes effect at the end of a frame, so a step is needed before the ray.
             // Disabling the collider or deactivating the object, as in the cases above, shows
             // without one.
             t.near->destroy();
             t.steps(1);
         },
         {0, 0, 1},
         100,
         kAllLayers,
         "Far",
         9},
        {"Near moved by code, seen after the next step",
         [](RayCastTest& t) {
             // With its centre at z = 3 and a half size of 1, the face comes to z = 2. That lies
             // inside the trigger, which must not hide it.
             t.near->transform().setPosition({0, 0, 3});
             t.steps(1);
         },
         {0, 0, 1},
         100,
         kAllLayers,
         "Near",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        build();
        c.change(*this);
        const std::optional<RayHit> hit = world().rayCast({0, 0, 0}, c.direction, c.range, c.mask);
        if (!c.hit) {
            // The message is built only when the check fails, that is when there is a hit to name.
            EXPECT_FALSE(hit) << "hit " << hit->object->name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
        // The ray starts at the origin and runs along z, so the z of the point met equals the
        // distance. The normal looks back at the ray, along -z.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    }
}

TEST_F(RayCastTest, ASweptBallStopsItsRadiusShortOfWhatItMeets) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        float range;
        int mask;
        bool ignoreNear;
        const char* hit;  // nullptr: nothing
        // How far the centre travels: Near's face is at 4 and the ball's radius is 0.5, so it
        // stops at 3.5. At x = 0.9 its centre is still over the face, which ends at 1, so the
        // distance is the same; at x = 1.6 its side is at 1.1 and it passes. Started inside Near,
        // at z = 5, it leaves Near out and stops at Far's face: 9 - 5 - 0.5 = 3.5.
        float distance;
    };
    const std::vector<Case> cases = {
        {"straight on, through the trigger", {0, 0, 0}, 100, kAllLayers, false, "Near", 3.5f},
        {"half over the edge", {0.9f, 0, 0}, 100, kAllLayers, false, "Near", 3.5f},
        {"passing beside", {1.6f, 0, 0}, 100, kAllLayers, false, nullptr, 0},
        {"range short of touching", {0, 0, 0}, 3.4f, kAllLayers, false, nullptr, 0},
        {"Near's layer left out", {0, 0, 0}, 100, ~1, false, "Far", 8.5f},
        {"Near ignored", {0, 0, 0}, 100, kAllLayers, true, "Far", 8.5f},
        {"starting inside Near", {0, 0, 5}, 100, kAllLayers, false, "Far", 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        build();
        const std::optional<RayHit> hit = world().sphereCast(c.origin, {0, 0, 1}, 0.5f, c.range,
                                                             c.mask, c.ignoreNear ? near : nullptr);
        if (!c.hit) {
            EXPECT_FALSE(hit) << "hit " << hit->object->name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 0.02);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    }
}

// The street's ground is one wide box; a walker's short ray down must find it everywhere.
TEST_F(RayCastTest, AShortRayFindsAWideBoxJustBelowItAnywhere) {
    box("Ground", {0, -0.5f, 0}, {420, 1, 420});
    steps(1);
    // The box reaches 210 m each way, so the last spot is 1 m in from a corner. The second value
    // of a spot is used as z.
    const glm::vec2 spots[] = {{0, 0}, {10.55f, 19.49f}, {-133.7f, 77.1f}, {209, -209}};
    for (const glm::vec2 at : spots) {
        SCOPED_TRACE(testing::Message() << at.x << " " << at.y);
        // The ray starts 0.1 m above the box's top at y = 0, and is so short that little room is
        // left for error against a box 420 m wide.
        const std::optional<RayHit> hit =
            world().rayCast({at.x, 0.1f, at.y}, {0, -1, 0}, 0.35f, kAllLayers);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 0.1f, 1e-3f);
    }
}

// A scene's fixed colliders leave one by one as it ends: first, last and middle ones each
// leave the world's list their own way, and what stays must be there to the end.
TEST_F(RayCastTest, FixedCollidersLeaveInAnyOrderAndWhatStaysIsStillMet) {
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(&box("Box" + std::to_string(i), {i * 10.0f, 0, 0}, {2, 2, 2}));
    // A body well away from the boxes, kept for the last part of the test, where it leaves after
    // some fixed colliders have gone.
    SceneObject& ball = sphereBody("Ball", {100, 0, 0}, 1);
    steps(1);
    // One a frame: the last one comes to stand where the first was before it leaves too.
    std::vector<bool> stays(boxes.size(), true);
    for (int gone : {0, 5, 2}) {
        boxes[gone]->destroy();
        stays[gone] = false;
        steps(1);
        // Every box is asked about after each departure, the gone ones too, so both a collider
        // lost by mistake and one left behind are found.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "Box" << i << " after Box" << gone);
            // The ray goes down from y = 5 above the box's place and would meet its top at y = 1,
            // well within the range of 10.
            EXPECT_EQ(world().rayCast({i * 10.0f, 5, 0}, {0, -1, 0}, 10).has_value(), stays[i]);
        }
    }
    // A body leaving looks through the list for what rode on it: none of the gone is there.
    ball.destroy();
    steps(1);
    // Box1 was not destroyed, so it must still be met after the body has gone.
    EXPECT_TRUE(world().rayCast({10, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(RayCastTest, AHitOnAPartOfABodyNamesTheBody) {
    SceneObject& cart = object("Cart", {5, 0, 0});
    add<RigidBody>(cart, [](RigidBody& b) { b.setUseGravity(false); });
    SceneObject& wheel = cart.createChild("Wheel");
    wheel.transform().setLocalPosition({-1, 0, 0});
    // The sphere is on the child and the body on the cart, so the cart has no collider of its own.
    // The wheel's centre is at x = 5 - 1 = 4, which puts its near side at 3.5.
    add<SphereCollider>(wheel, [](SphereCollider& c) { c.radius = 0.5f; });
    steps(1);
    const std::optional<RayHit> hit = world().rayCast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &cart);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3);
}

TEST_F(RayCastTest, ARayForBodiesPassesFixedCollidersAndLedBodies) {
    box("Wall", {2, 0, 0}, {1, 4, 4});
    SceneObject& led = sphereBody("Led", {4, 0, 0}, 0.5f);
    // A kinematic body that meets moving things only is passed by this ray just like the wall,
    // though it has a body.
    led.getComponent<RigidBody>()->setKinematic(true);
    led.getComponent<RigidBody>()->setMeetsMovingOnly(true);
    SceneObject& crate = sphereBody("Crate", {6, 0, 0}, 0.5f);
    SceneObject& self = sphereBody("Self", {0, 0, 0}, 0.5f);
    steps(1);
    // The wall's face at x = 1.5 and the led ball's at 3.5 are passed, and the crate's at 6 - 0.5
    // = 5.5 is met. Self stands around the start of the ray and is left out by the last argument.
    const std::optional<RayHit> hit = world().bodyRayCast({0, 0, 0}, {1, 0, 0}, 100, &self);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3);
    // The same way asked for with an ordinary ray stops at the wall, so it is the kind of ray that
    // passes it and not the scene.
    EXPECT_EQ(world().rayCast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, &self)->object->name(),
              "Wall");
}

// A cast kept while nothing near its way changed: each way the world changes near it must
// tell, and what changes elsewhere, or cannot stop it, must not.
TEST_F(RayCastTest, AWayHoldsUntilSomethingNearItChanges) {
    struct Case {
        const char* what;
        std::function<void(RayCastTest&)> change;
        // Whether the kept cast may still be used after the change.
        bool holds;
    };
    // Looks among the scene's root objects only, so a child such as Board is reached through
    // Shelf. A name that is not there throws, so a slip in the table fails the test instead of
    // changing nothing.
    const auto at = [](RayCastTest& t, const char* name) -> SceneObject& {
        for (const auto& o : t.engine.scene().roots())
            if (o->name() == name)
                return *o;
        throw std::runtime_error(name);
    };
    const auto moveTo = [&](const char* name, glm::vec3 to) {
        // Copies the name and the place, since it is run long after moveTo has returned.
        return [=](RayCastTest& t) { at(t, name).transform().setPosition(to); };
    };
    const std::vector<Case> cases = {
        {"nothing", [](RayCastTest&) {}, true},
        {"a box far off moved", moveTo("Aside", {30, 0, 12}), true},
        {"a box moved into the way", moveTo("Aside", {0, 0, 2}), false},
        {"the wall met moved back", moveTo("Wall", {0, 0, 9}), false},
        {"a box moved by its parent into the way", moveTo("Shelf", {0, 0, 2}), false},
        {"a led body moved into the way", moveTo("Led", {0, 0, 2}), false},
        {"a ball falling through the way",
         [&](RayCastTest& t) { at(t, "Ball").getComponent<RigidBody>()->setUseGravity(true); },
         false},
        {"a ball rolling far off",
         [&](RayCastTest& t) {
             at(t, "Roller").getComponent<RigidBody>()->setVelocity({0, 0, 2});
         },
         true},
        {"a trigger moved into the way", moveTo("Fog", {0, 0, 2}), true},
        {"a box on a layer left out moved into the way", moveTo("Hidden", {0, 0, 2}), true},
        {"what the cast passes moved along the way", moveTo("Self", {0, 0, 1}), true},
        {"the wall's collider disabled",
         [&](RayCastTest& t) { at(t, "Wall").getComponent<BoxCollider>()->setEnabled(false); },
         false},
        {"the wall deactivated", [&](RayCastTest& t) { at(t, "Wall").setActive(false); }, false},
        {"the wall destroyed", [&](RayCastTest& t) { at(t, "Wall").destroy(); }, false},
        {"the wall put on a layer left out",
         [&](RayCastTest& t) {
             SceneObject& wall = at(t, "Wall");
             wall.setLayer(4);
             // Settings are read when a component is enabled, so the collider is switched off and
             // on to take up the new layer.
             wall.getComponent<BoxCollider>()->setEnabled(false);
             wall.getComponent<BoxCollider>()->setEnabled(true);
         },
         false},
        {"a part added to a body, in the way",
         [&](RayCastTest& t) {
             SceneObject& part = at(t, "Cart").createChild("Part");
             // The cart is at y = 4, so the part lands at (0, 0, 2), on the ray, while the cart
             // itself stays clear of it.
             part.transform().setLocalPosition({0, -4, 0});
             t.add<SphereCollider>(part, [](SphereCollider& c) { c.radius = 0.5f; });
         },
         false},
    };
    // Layer 4 is left out of the cast's mask. Hidden is on it from the start, and one case moves
    // the wall there.
    const int ignored = 1 << 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        box("Wall", {0, 0, 5}, {2, 2, 2});
        box("Aside", {30, 0, 2}, {1, 1, 1});
        box("Fog", {30, 0, 4}, {1, 1, 1}, true);
        box("Hidden", {-30, 0, 2}, {1, 1, 1}, false, 4);
        SceneObject& shelf = object("Shelf", {-20, 0, 2});
        add<BoxCollider>(shelf.createChild("Board"), [](BoxCollider& b) { b.size = {1, 1, 1}; });
        sphereBody("Led", {20, 0, 2}, 0.5f).getComponent<RigidBody>()->setKinematic(true);
        // The ball's underside is at y = 0.15, just above the ray, so the first cast passes below
        // it until gravity is turned on.
        sphereBody("Ball", {0, 0.45f, 2}, 0.3f);
        sphereBody("Roller", {40, 0, 0}, 0.5f);
        sphereBody("Cart", {0, 4, 2}, 0.3f);
        SceneObject& self = sphereBody("Self", {0, 0, 0}, 0.5f);
        steps(1);
        const auto cast = [&] {
            return world().rayCast({0, 0, 0}, {0, 0, 1}, 20, ~ignored, &self);
        };
        const std::optional<RayHit> before = cast();
        ASSERT_TRUE(before);
        // Describes the same cast, with the same start, direction, mask and object to pass, but
        // ends where the wall was met, at 4 m and not at the full 20. What changes beyond the wall
        // could not alter the answer.
        CastWay way = world().wayOf({0, 0, 0}, {0, 0, 1}, before->distance, 0, ~ignored, &self);
        c.change(*this);
        // Looked at every step, as the cameras do, for longer than the world keeps changes.
        bool holds = true;
        for (int i = 0; i < 10; ++i) {
            steps(1);
            // Once a change was told the answer stays false, and the way is not asked about again.
            holds = holds && world().unchangedAlong(way);
        }
        EXPECT_EQ(holds, c.holds);
        // If the way held, a new cast must give exactly the same object and distance; otherwise
        // keeping the old result would have been wrong.
        if (holds) {
            const std::optional<RayHit> after = cast();
            ASSERT_TRUE(after);
            EXPECT_EQ(after->object, before->object);
            EXPECT_EQ(after->distance, before->distance);
        }
    }
}

}  // namespace
}  // namespace gc::test
