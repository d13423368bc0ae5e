/*
 * Places a person at different heights over a street and a roof, runs frames, and checks the
 * shadow spots the engine then reports. The fixture builds the scene from box colliders, which are
 * what the shadow can land on. Each spot is read from its world matrix, whose columns give its
 * axes, size and middle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/effects/GroundShadow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SceneView.h"

namespace gc::test {
namespace {

// A street with a 6 m high roof at x = 10, and a person with a shadow.
class GroundShadowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        engine.openScene(std::make_unique<Scene>("street"));
        // Boxes are placed by their middle: the street's top is at -0.5 + 0.5 = 0 and it ends at x
        // = 20, while the roof's top is at 3 + 3 = 6.
        box("Street", {0, -0.5f, 0}, {40, 1, 40});
        box("Roof", {10, 3, 0}, {4, 6, 4});
        person = &engine.createObject("Person");
        auto body = std::make_unique<RigidBody>();
        // Kinematic, so gravity doesn't pull the person down from the heights the tests set.
        body->setKinematic(true);
        person->attachComponent(std::move(body));
        auto capsule = std::make_unique<BoxCollider>();
        capsule->size = {0.6f, 1.8f, 0.6f};
        // Half the height, which puts the feet at the object's origin.
        capsule->center = {0, 0.9f, 0};
        person->attachComponent(std::move(capsule));
        shadow = &person->addComponent<GroundShadow>();
        shadow->size = {1, 2};
        shadow->darkness = 0.5f;
        shadow->fadeHeight = 10;
    }
    void box(const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto b = std::make_unique<BoxCollider>();
        b->size = size;
        o.attachComponent(std::move(b));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(0.02f);
    }

    Engine engine;
    SceneObject* person = nullptr;
    GroundShadow* shadow = nullptr;
};

TEST_F(GroundShadowTest, ItLiesOnWhatIsBelowAndThinsAndSpreadsAsItsObjectRises) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float groundY;  // where the shadow lies, when it does
        float darkness;
        float across;  // metres, in x
    };
    // With h the height above the ground, darkness is 0.5 * (1 - h / 10) and width 1 + 0.6 * h /
    // 10. At 8 m over the 6 m roof, h is 2, giving 0.4 and 1.12.
    const Case cases[] = {
        {"standing in the street", {0, 0, 0}, 0, 0.5f, 1},
        {"in the air, halfway to where it fades", {0, 5, 0}, 0, 0.25f, 1.3f},
        {"standing on the roof", {10, 6, 0}, 6, 0.5f, 1},
        {"swinging above the roof", {10, 8, 0}, 6, 0.4f, 1.12f},
        {"too high above the street", {0, 11, 0}, 0, 0, 0},
        {"past the street's end", {30, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        person->transform().setPosition(c.at);
        frames(2);
        const std::vector<GroundSpot> spots = groundSpots(engine);
        // Zero darkness stands for no spot at all, not a spot that is fully clear.
        if (c.darkness == 0) {
            EXPECT_TRUE(spots.empty());
            continue;
        }
        ASSERT_EQ(spots.size(), 1u);
        const glm::vec3 middle(spots[0].world[3]);
        EXPECT_NEAR(middle.x, c.at.x, 1e-3f);
        EXPECT_NEAR(middle.y, c.groundY, 0.15f);  // on it, just clear of it
        // Strictly above, since a shadow level with the surface would flicker against it.
        EXPECT_GT(middle.y, c.groundY);
        EXPECT_NEAR(spots[0].darkness, c.darkness, 0.01f);
        EXPECT_NEAR(glm::length(glm::vec3(spots[0].world[0])), c.across, 0.01f);
        // The shadow is 1 by 2 m, and both sides must spread by the same factor.
        EXPECT_NEAR(glm::length(glm::vec3(spots[0].world[2])), 2 * c.across, 0.02f);
    }
}

TEST_F(GroundShadowTest, ItTurnsWithItsObjectAndGoesWithItWhenHidden) {
    person->transform().setEulerAngles({0, 90, 0});
    frames(1);
    std::vector<GroundSpot> spots = groundSpots(engine);
    ASSERT_EQ(spots.size(), 1u);
    // Its length (2 m) lies along the object's way, now world x.
    EXPECT_NEAR(std::abs(spots[0].world[2].x), 2, 0.01f);
    person->setActive(false);
    // No frame runs after hiding, so the query itself must leave out inactive objects.
    EXPECT_TRUE(groundSpots(engine).empty());
}

}  // namespace
}  // namespace gc::test
