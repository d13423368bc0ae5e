/*
 * Steers a hero through simulated keys and direct Attack calls, then checks where it went, which
 * way it faces, whether it stands on ground and how much health its enemies have left. Movement
 * tests note a position, press keys, run frames and compare. Punch tests place enemies at chosen
 * offsets, set their sight range to zero so they stay there, and read their health after the blow.
 * A punch that lands takes 25 of 100. The key state and the time scale are reached through static
 * calls, so they carry on from one step of a test to the next.
 */
#include <functional>

#include "CharacterFixture.h"

namespace gc::test {
namespace {

TEST_F(CharacterTest, TheHeroWalksRelativeToTheCameraAndFacesWhereItGoes) {
    struct Case {
        const char* what;
        float cameraHeading;
        Key key;
        glm::vec3 way;
    };
    // At heading 0, ahead is +z and right is +x. Turned by 180, the camera's left, normally -x,
    // becomes +x, so the left arrow must lead there.
    const Case cases[] = {
        {"W ahead of an unturned camera", 0, Key::W, {0, 0, 1}},
        {"W ahead of a camera turned to +x", 90, Key::W, {1, 0, 0}},
        {"D to its right", 0, Key::D, {1, 0, 0}},
        {"the left arrow, the camera turned round", 180, Key::Left, {1, 0, 0}},
        {"S back, looking down at it", 0, Key::S, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->transform().setPosition({0, 0, 0});
        // Only the S case pitches the view 60 degrees down. The hero must still go level and at
        // full speed, so the pitch may not shorten or tilt its way.
        view->transform().setEulerAngles(
            {c.cameraHeading == 0 && c.key == Key::S ? 60.0f : 15.0f, c.cameraHeading, 0});
        // The start is measured after settling, so a drop onto the ground is not counted as
        // movement.
        settle();
        const glm::vec3 from = at(*hero);
        InputState::current().keyDown(c.key);
        seconds(1);
        InputState::current().keyUp(c.key);
        glm::vec3 moved = at(*hero) - from;
        EXPECT_NEAR(moved.y, 0, 0.05f);
        // Height has been checked by itself; without it, length and direction are those of the
        // walk over the ground.
        moved.y = 0;
        EXPECT_NEAR(glm::length(moved), 6, 0.4f);  // its speed, from a standing start
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.way), 1, 1e-3f);
        glm::vec3 facing = hero->transform().forward();
        EXPECT_NEAR(glm::dot(facing, c.way), 1, 1e-3f);
        EXPECT_TRUE(controller->grounded);
    }
}

TEST_F(CharacterTest, TheHeroJumpsFromTheGroundOnlyAndNotWhileTheGameStandsStill) {
    auto highestAfterJump = [&] {
        float top = 0;
        tap(Key::Space);
        for (int i = 0; i < 100; ++i) {
            frames(1);
            top = std::max(top, at(*hero).y);
        }
        return top;
    };
    // Rise is v²/2g: 5.5² / 19.62 is about 1.54 m. The lower bound leaves room for looking only
    // once a frame.
    EXPECT_GT(highestAfterJump(), 1.2f);  // 5.5 m/s up rises about 1.5 m
    tap(Key::Space);
    frames(10);
    const float rising = at(*hero).y;
    tap(Key::Space);  // in the air: no second jump
    float top = rising;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        top = std::max(top, at(*hero).y);
    }
    // One jump stays under 1.7 m. A second push, given when already well up, would carry the hero
    // past that.
    EXPECT_LT(top, 1.7f);
    settle();
    Time::setTimeScale(0);
    tap(Key::Space);
    frames(20);
    EXPECT_NEAR(at(*hero).y, 0, 0.05f);
    // The tap made while time stood still must not be kept and turn into a jump once time runs
    // again.
    Time::setTimeScale(1);
    frames(20);
    EXPECT_NEAR(at(*hero).y, 0, 0.05f);
}

// Standing still, the hero keeps its last look for the ground: whatever takes the ground from
// under it must still be seen at the next step.
TEST_F(CharacterTest, TheHeroStandingStillSeesTheGroundGoFromUnderIt) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> takeAway;
    };
    const Case cases[] = {
        {"moved away",
         [](SceneObject& g) {
             g.transform().setPosition({0, -30, 0});
         }},
        {"switched off", [](SceneObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); }},
        {"deactivated", [](SceneObject& g) { g.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils the ground, so the next needs the fixture set up anew.
        SetUp();
        seconds(3);  // long enough for its body to fall asleep
        ASSERT_TRUE(controller->grounded);
        SceneObject* ground = nullptr;
        for (const auto& o : engine.scene().roots())
            if (o->name() == "Ground")
                ground = o.get();
        ASSERT_TRUE(ground);
        c.takeAway(*ground);
        // One frame is all it gets: a sleeping body must not delay the news.
        frames(1);
        EXPECT_FALSE(controller->grounded);
    }
}

TEST_F(CharacterTest, APunchHitsTheNearestEnemyInFrontWithinReach) {
    struct Case {
        const char* what;
        glm::vec3 enemyAt;
        bool hit;
    };
    // The aside case lies 1.44 m away and about 34 degrees off the front, the last one about 85
    // degrees off. So reach alone is not enough; the angle counts too.
    const Case cases[] = {
        {"just ahead", {0, 0, 1.2f}, true},
        {"ahead and a little aside", {0.8f, 0, 1.2f}, true},
        {"beyond reach", {0, 0, 2.6f}, false},
        {"behind", {0, 0, -1.2f}, false},
        {"to the side", {1.2f, 0, 0.1f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->transform().setEulerAngles({0, 0, 0});  // a hit turns it to what it hit
        EnemyBehaviour& foe = enemy(c.what, c.enemyAt);
        foe.sightRange = 0;  // stands still for the test
        frames(1);
        controller->Attack();
        EXPECT_EQ(health(foe.object()), c.hit ? 75 : 100);
        foe.object().destroy();
        // Running on lets the destruction take effect and the cool-down pass, so the next case's
        // punch is neither blocked nor drawn to the old enemy.
        seconds(1);
    }

    // Both stand in line and within reach, so the untouched far one shows that a punch lands on
    // one enemy only.
    EnemyBehaviour& near = enemy("near", {0, 0, 1});
    EnemyBehaviour& far = enemy("far", {0, 0, 1.6f});
    near.sightRange = 0;
    far.sightRange = 0;
    frames(1);
    tap(Key::J);
    EXPECT_EQ(health(near.object()), 75);
    EXPECT_EQ(health(far.object()), 100);
}

TEST_F(CharacterTest, APunchPassesOverAHiddenOrDeadEnemyToTheNextInReach) {
    EnemyBehaviour& hidden = enemy("hidden", {0, 0, 0.8f});
    EnemyBehaviour& fallen = enemy("fallen", {0, 0, 1.0f});
    EnemyBehaviour& standing = enemy("standing", {0, 0, 1.4f});
    // The nearest two are ruled out below for different reasons, one inactive and one dead.
    // Choosing the nearest first and checking it afterwards would make the punch miss.
    for (EnemyBehaviour* e : {&hidden, &fallen, &standing})
        e->sightRange = 0;
    frames(1);
    hidden.object().setActive(false);
    fallen.object().getComponent<HealthComponent>()->TakeDamage(1000);
    frames(1);
    ASSERT_TRUE(fallen.dead());
    controller->Attack();
    EXPECT_EQ(health(hidden.object()), 100);
    EXPECT_EQ(health(standing.object()), 75);
}

TEST_F(CharacterTest, APunchTurnsTheHeroToTheEnemyTheViewLooksAtAfterASidestep) {
    // The view looks along +z; the hero has sidestepped to the right and faces +x.
    struct Case {
        const char* what;
        glm::vec3 enemyAt;
        bool hit;
    };
    const Case cases[] = {
        {"ahead of the view, beside the hero", {0, 0, 1.6f}, true},
        {"a little off the view's line", {-0.8f, 0, 1.6f}, true},
        {"ahead of the view but beyond reach", {0, 0, 2.6f}, false},
        {"left of the view, behind the hero", {-1.6f, 0, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Yaw 90 faces the hero along +x, square to the view, so an enemy straight ahead of the
        // view is beside the hero.
        hero->transform().setEulerAngles({0, 90, 0});
        EnemyBehaviour& foe = enemy(c.what, c.enemyAt);
        foe.sightRange = 0;
        frames(1);
        controller->Attack();
        EXPECT_EQ(health(foe.object()), c.hit ? 75 : 100);
        // Height is dropped because the hero turns about the upright axis only, and the dot
        // product then compares level directions.
        glm::vec3 toFoe = c.enemyAt - at(*hero);
        toFoe.y = 0;
        const float facingFoe = glm::dot(hero->transform().forward(), glm::normalize(toFoe));
        if (c.hit)
            EXPECT_NEAR(facingFoe, 1, 1e-3f);
        else
            EXPECT_NEAR(hero->transform().forward().x, 1, 1e-3f);  // left as it was
        foe.object().destroy();
        seconds(1);
    }
}

TEST_F(CharacterTest, PunchesWaitOutTheCoolDown) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.2f});
    foe.sightRange = 0;
    frames(1);
    tap(Key::J);
    // Both keys share one cool-down, so changing keys does not get round it. A refused punch is
    // not counted in attacks either.
    tap(Key::Ctrl);  // at once again: too soon
    EXPECT_EQ(health(foe.object()), 75);
    EXPECT_EQ(controller->attacks, 1);
    seconds(0.5f);
    tap(Key::Ctrl);
    EXPECT_EQ(health(foe.object()), 50);
    EXPECT_EQ(controller->hits, 2);
}

TEST_F(CharacterTest, TheHeroIsNotSteeredWhileFlownOrOutOfHealth) {
    RigidBody& body = *hero->getComponent<RigidBody>();
    body.setKinematic(true);  // as the rope flies it
    InputState::current().keyDown(Key::W);
    seconds(0.5f);
    EXPECT_NEAR(glm::length(at(*hero)), 0, 0.01f);
    // W is still held here, so once the body is free again only the lost health keeps the hero in
    // place.
    body.setKinematic(false);
    hero->getComponent<HealthComponent>()->TakeDamage(1000);
    seconds(0.5f);
    EXPECT_NEAR(glm::length(at(*hero)), 0, 0.05f);
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.2f});
    foe.sightRange = 0;
    frames(1);
    controller->Attack();
    EXPECT_EQ(health(foe.object()), 100);
}

}  // namespace
}  // namespace gc::test
