/*
 * Checks how an enemy moves between idling, chasing, attacking and being dead, and what each state
 * does to the hero. The tests place the two by writing their transforms, run frames, then read the
 * enemy's state, hit counters and position and the hero's health. Time matters throughout: each
 * wait is chosen to end clearly before or after a delay or cooldown runs out. Tests that loop over
 * cases destroy their enemy and put the hero back, because all the passes share one scene.
 */
#include <functional>

#include "CharacterFixture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonTree.h"

namespace gc::test {
namespace {

// Values that name no objects need none.
struct NoObjects : FieldContext {
    // Throwing makes a field that does ask for an object end the test with an error instead of
    // carrying on with a null.
    SceneObject* object(std::string_view) const override { throw FieldError("no objects here"); }
};

TEST_F(CharacterTest, AnEnemyIdlesUntilTheHeroIsNearThenChasesAndHitsWithACoolDown) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 20});
    foe.sightRange = 14;
    foe.attackDamage = 10;
    seconds(1);
    EXPECT_EQ(foe.state, EnemyState::Idle);
    EXPECT_NEAR(at(foe.object()).z, 20, 0.05f);

    foe.object().transform().setPosition({0, 0, 10});
    // It has to cover about 8.3 m before the hero is within its 1.7 m reach, some 2.4 s at that
    // speed, so the wait ends with it already attacking.
    seconds(3);  // 10 m at 3.5 m/s, then within reach
    EXPECT_EQ(foe.state, EnemyState::Attack);
    EXPECT_LT(glm::length(at(foe.object()) - at(*hero)), foe.attackReach + 0.05f);
    // It faces the hero.
    EXPECT_LT(glm::dot(foe.object().transform().forward(), glm::vec3(0, 0, 1)), -0.99f);
    // Hits may have landed during the approach, so health and the counter are compared with their
    // values here and not with a full 100 and zero.
    const float before = health(*hero);
    const int landed = foe.attacksLanded;
    // Two intervals take 2.4 s, so two hits of 10 cost 20. A third would fit only if the first
    // fell within 0.1 s of the start of this window.
    seconds(2.5f);  // a hit every 1.2 s
    EXPECT_EQ(foe.attacksLanded - landed, 2);
    EXPECT_EQ(health(*hero), before - 20);
}

TEST_F(CharacterTest, AnEnemyWaitsAMomentBeforeItsFirstHit) {
    // At 1.2 m it starts within reach, so no walking time is mixed into the delay. The readings at
    // 0.4 s and 0.6 s lie on either side of the 0.5 s delay.
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.2f});
    foe.firstAttackDelay = 0.5f;
    seconds(0.4f);
    EXPECT_EQ(foe.state, EnemyState::Attack);
    EXPECT_EQ(health(*hero), 100);
    seconds(0.2f);
    EXPECT_EQ(health(*hero), 90);
}

TEST_F(CharacterTest, AHeroJustOutOfReachIsStillHitButOneClearlyAwayIsChased) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.2f});
    seconds(0.6f);
    EXPECT_EQ(health(*hero), 90);
    hero->transform().setPosition({0, 0, -0.8f});  // a step back: 2 m, reach 1.7
    // The first hit came within 0.6 s, so the second, 1.2 s after it, falls inside this wait and a
    // third does not. That it lands at 2 m shows that an enemy already attacking has some slack
    // beyond its reach.
    seconds(1.2f);
    EXPECT_EQ(foe.state, EnemyState::Attack);
    EXPECT_EQ(health(*hero), 80);
    // Now the gap is 1.2 + 3 = 4.2 m, past the slack as well, and the enemy must go back to
    // chasing within two frames.
    hero->transform().setPosition({0, 0, -3});
    frames(2);
    EXPECT_EQ(foe.state, EnemyState::Chase);
}

// Reach is in height too: a hero on a ledge above an enemy's head, or below the roof it stands
// on, is not in its reach, however near seen from above.
TEST_F(CharacterTest, AnEnemyCannotHitAHeroFarAboveIt) {
    SceneObject& pillar = engine.createObject("Pillar");
    // A box 5 high centred at 2.5 has its top at y = 5, exactly where the hero is put.
    pillar.transform().setPosition({0, 2.5f, 0});
    auto box = std::make_unique<BoxCollider>();
    box->size = {1.2f, 5, 1.2f};
    pillar.attachComponent(std::move(box));
    hero->transform().setPosition({0, 5, 0});
    EnemyBehaviour& foe = enemy("foe", {0, 0, 3});
    seconds(4);
    // Dropping y leaves the distance as seen from above. The pillar's half width of 0.6 and the
    // capsule's radius of 0.4 keep the enemy only about 1 m from the middle, so it can come within
    // reach on the ground plane, and only the height is left to stop the hit.
    EXPECT_LT(glm::length(glm::vec2(at(foe.object()).x, at(foe.object()).z)),
              foe.attackReach + 0.1f)
        << "it comes to the foot of the ledge";
    EXPECT_EQ(foe.attacksLanded, 0);
    EXPECT_EQ(health(*hero), 100);
    EXPECT_NE(foe.state, EnemyState::Attack);
}

TEST_F(CharacterTest, ADeadEnemyStopsWhereItFellAndItsBodyStaysOrFades) {
    // Both passes run the same steps and differ only in the last check: the body that stays must
    // still be active once the delay has passed, the one that fades must not.
    for (const bool fades : {false, true}) {
        SCOPED_TRACE(fades ? "fades" : "stays");
        EnemyBehaviour& foe = enemy(fades ? "fading" : "staying", {0, 0, 6});
        foe.fadesWhenDead = fades;
        foe.fadeDelay = 2;
        seconds(0.5f);
        EXPECT_EQ(foe.state, EnemyState::Chase);
        foe.object().getComponent<HealthComponent>()->TakeDamage(100);
        frames(1);
        EXPECT_EQ(foe.state, EnemyState::Dead);
        // Taken after the frame in which it dies, so that any later drift counts against it.
        const glm::vec3 fell = at(foe.object());
        const float heroHealth = health(*hero);
        hero->transform().setPosition(fell + glm::vec3(0, 0, -1));  // in reach: still no hit
        // About 1.5 s after death is still short of the 2 s fade delay, so the body is active in
        // both passes. The further second below brings it to 2.5 s, past the delay.
        seconds(1.5f);
        EXPECT_NEAR(glm::distance(at(foe.object()), fell), 0, 0.01f);
        EXPECT_EQ(health(*hero), heroHealth);
        EXPECT_TRUE(foe.object().activeSelf());
        seconds(1);
        EXPECT_EQ(foe.object().activeSelf(), !fades);
        // The next pass needs the hero back at the origin, 6 m from a new enemy, with no old body
        // in the way.
        foe.object().destroy();
        hero->transform().setPosition({0, 0, 0});
        settle();
    }
}

TEST_F(CharacterTest, EnemiesLeaveADeadHeroAloneAndStandWhileTheGameStandsStill) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 8});
    // The enemy is made at 8 m, near enough to give chase, and the clock stops before its first
    // frame. The engine still runs 100 frames, so standing still has to come from the time scale.
    Time::setTimeScale(0);
    seconds(2);
    EXPECT_NEAR(at(foe.object()).z, 8, 0.01f);
    Time::setTimeScale(1);
    // The hero dies before any frame runs at normal speed. Otherwise the enemy would have started
    // to walk and its place would no longer prove anything.
    hero->getComponent<HealthComponent>()->TakeDamage(100);
    seconds(2);
    EXPECT_EQ(foe.state, EnemyState::Idle);
    EXPECT_NEAR(at(foe.object()).z, 8, 0.05f);
}

// An enemy left idle with its body asleep and the hero far away rests; anything that could
// bring the hero into sight, or end it, must still reach it.
TEST_F(CharacterTest, ARestingEnemyNoticesWhatChangesAroundIt) {
    struct Case {
        const char* what;
        std::function<void(EnemyBehaviour&)> change;
        EnemyState then;
    };
    // The enemy is at z = 20 in every case. Moving the hero to 12 or the enemy to 8 leaves 8 m
    // between them, and a sight of 25 covers the full 20 m. The changes reach it by different
    // routes, since each could be missed separately by an enemy that has stopped looking.
    const Case cases[] = {
        {"the hero walks up",
         [this](EnemyBehaviour&) {
             hero->transform().setPosition({0, 0, 12});
         },
         EnemyState::Chase},
        {"it is carried near",
         [](EnemyBehaviour& foe) {
             foe.object().transform().setPosition({0, 0, 8});
         },
         EnemyState::Chase},
        // Written where nothing it watches sees them.
        {"its sight grows", [](EnemyBehaviour& foe) { foe.sightRange = 25; }, EnemyState::Chase},
        {"another hero stands near",
         [this](EnemyBehaviour& foe) {
             // It stands 6 m from the enemy while the first hero stays 20 m off, so a chase can
             // only come from the new reference. The tag is how the loop finds it again to destroy
             // it.
             SceneObject& other = fighter("Other", {0, 0, 26});
             other.setTag("Other");
             foe.hero = Ref<SceneObject>(&other);
         },
         EnemyState::Chase},
        {"its sight grows as a scene or a script writes it",
         [](EnemyBehaviour& foe) {
             ComponentRegistry registry;
             EnemyBehaviour::describe(registry);
             // The value goes in through the field's description and not by assigning the member,
             // which is a separate path from the direct write two cases above.
             const FieldInfo* sight = registry.find("EnemyBehaviour")->field("sightRange");
             sight->read(&foe, JsonTree::parse("25").root(), NoObjects());
         },
         EnemyState::Chase},
        {"it is switched off and on",
         [this](EnemyBehaviour& foe) {
             foe.setEnabled(false);
             // The hero moves while the enemy is switched off, and a whole frame passes before it
             // is back on, so it has to look afresh when it is enabled.
             hero->transform().setPosition({0, 0, 12});
             frames(1);
             foe.setEnabled(true);
         },
         EnemyState::Chase},
        {"the hero walks up in steps",
         [this](EnemyBehaviour&) {
             // Twelve writes happen before a single frame runs. The first ones leave the hero too
             // far away, and the last, at 8 m, must still count.
             for (float z = 1; z <= 12; z += 1)
                 hero->transform().setPosition({0, 0, z});
         },
         EnemyState::Chase},
        {"its health runs out",
         [](EnemyBehaviour& foe) { foe.object().getComponent<HealthComponent>()->TakeDamage(100); },
         EnemyState::Dead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->transform().setPosition({0, 0, 0});
        EnemyBehaviour& foe = enemy("foe", {0, 0, 20});
        seconds(3);
        // These three stop the test instead of merely failing: if the enemy was not at rest, its
        // reaction would say nothing about waking from rest.
        ASSERT_EQ(foe.state, EnemyState::Idle);
        ASSERT_TRUE(foe.object().getComponent<RigidBody>()->sleeping());
        ASSERT_TRUE(foe.resting());
        c.change(foe);
        frames(2);
        EXPECT_EQ(foe.state, c.then);
        foe.object().destroy();
        // Just one case makes this object; in the others the search finds nothing and the step is
        // skipped.
        if (SceneObject* other = engine.findWithTag("Other"))
            other->destroy();
        settle();
    }
}

TEST_F(CharacterTest, AnIdleEnemyPushedOutOfItsRestStopsAgain) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 20});
    seconds(3);
    RigidBody& body = *foe.object().getComponent<RigidBody>();
    ASSERT_TRUE(body.sleeping());
    // Left alone, 3 m/s would carry it 0.12 m in two frames, over the 0.1 m allowed below, so it
    // has to be braked at once and not merely slow down in time.
    body.setVelocity({3, 0, 0});  // as a blow would
    frames(2);
    EXPECT_EQ(foe.state, EnemyState::Idle);
    EXPECT_NEAR(body.velocity().x, 0, 1e-4f);
    EXPECT_NEAR(at(foe.object()).x, 0, 0.1f);
}

// Scripts and saved files read the state by name.
TEST_F(CharacterTest, AnEnemysStateReadsAsItsName) {
    ComponentRegistry registry;
    EnemyBehaviour::describe(registry);
    const TypeInfo* type = registry.find("EnemyBehaviour");
    ASSERT_NE(type, nullptr);
    EnemyBehaviour& foe = enemy("foe", {0, 0, 20});
    // The first pair is spelt out so that the bare braces after it have a type to take. No frame
    // runs between setting the state and reading it, so the behaviour can't replace it with one of
    // its own.
    for (const auto& [state, name] : {std::pair{EnemyState::Idle, "idle"},
                                      {EnemyState::Chase, "chase"},
                                      {EnemyState::Attack, "attack"},
                                      {EnemyState::Dead, "dead"}}) {
        SCOPED_TRACE(name);
        foe.state = state;
        EXPECT_EQ(type->field("state")->text(type->self(foe)), name);
    }
}

}  // namespace
}  // namespace gc::test
