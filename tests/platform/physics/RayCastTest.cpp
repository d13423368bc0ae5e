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
    SceneObject* near = nullptr;
};

TEST_F(RayCastTest, FindsTheNearestSolidColliderOnTheLayersOfTheMask) {
    struct Case {
        const char* what;
        std::function<void(RayCastTest&)> change;
        glm::vec3 direction;
        float range;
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
            EXPECT_FALSE(hit) << "hit " << hit->object->name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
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
    const glm::vec2 spots[] = {{0, 0}, {10.55f, 19.49f}, {-133.7f, 77.1f}, {209, -209}};
    for (const glm::vec2 at : spots) {
        SCOPED_TRACE(testing::Message() << at.x << " " << at.y);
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
    SceneObject& ball = sphereBody("Ball", {100, 0, 0}, 1);
    steps(1);
    // One a frame: the last one comes to stand where the first was before it leaves too.
    std::vector<bool> stays(boxes.size(), true);
    for (int gone : {0, 5, 2}) {
        boxes[gone]->destroy();
        stays[gone] = false;
        steps(1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "Box" << i << " after Box" << gone);
            EXPECT_EQ(world().rayCast({i * 10.0f, 5, 0}, {0, -1, 0}, 10).has_value(), stays[i]);
        }
    }
    // A body leaving looks through the list for what rode on it: none of the gone is there.
    ball.destroy();
    steps(1);
    EXPECT_TRUE(world().rayCast({10, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(RayCastTest, AHitOnAPartOfABodyNamesTheBody) {
    SceneObject& cart = object("Cart", {5, 0, 0});
    add<RigidBody>(cart, [](RigidBody& b) { b.setUseGravity(false); });
    SceneObject& wheel = cart.createChild("Wheel");
    wheel.transform().setLocalPosition({-1, 0, 0});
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
    led.getComponent<RigidBody>()->setKinematic(true);
    led.getComponent<RigidBody>()->setMeetsMovingOnly(true);
    SceneObject& crate = sphereBody("Crate", {6, 0, 0}, 0.5f);
    SceneObject& self = sphereBody("Self", {0, 0, 0}, 0.5f);
    steps(1);
    const std::optional<RayHit> hit = world().bodyRayCast({0, 0, 0}, {1, 0, 0}, 100, &self);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3);
    EXPECT_EQ(world().rayCast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, &self)->object->name(),
              "Wall");
}

}  // namespace
}  // namespace gc::test
