/*
 * Checks what a blow looks like and does to a fighter: the flash, the lean, the knock back, the
 * visible wind-up and the fall. The punches and hits come from the real hero controller and enemy
 * behaviour, while the results are read from the figure's child object, its renderer and the
 * fighter's body. Effects that pass are checked twice, once while they show and once after they
 * should have gone, when colour and lean must be back where they began.
 */
#include <functional>

#include "CharacterFixture.h"
#include "platform/character/FighterFigure.h"
#include "platform/media/MeshRenderer.h"

namespace gc::test {
namespace {

// The colour a drawn figure starts with. The tests compare with it exactly, so a flash must put
// back the very same value and not one near it.
constexpr glm::vec4 kRed{0.8f, 0.1f, 0.1f, 1};

// Fighters with a figure: a child that carries their one mesh.
class FighterFigureTest : public CharacterTest {
  protected:
    // The component goes on the fighter and is given the child to turn, so leaning or falling is
    // applied to the drawn object and not to the one that carries the capsule.
    FighterFigure& figureOn(SceneObject& fighter) {
        SceneObject& drawn = fighter.createChild("Figure");
        drawn.addComponent<MeshRenderer>().colour = kRed;
        FighterFigure& f = fighter.addComponent<FighterFigure>();
        f.figure = Ref<SceneObject>(&drawn);
        return f;
    }
    // The angle is relative to the fighter, so it does not depend on which way the fighter faces.
    // A negative value leans back; -90 is flat on its back.
    static float lean(const FighterFigure& f) {  // degrees forward
        return f.figure->transform().localEulerAngles().x;
    }
    static glm::vec4 colour(const FighterFigure& f) {
        return f.figure->getComponent<MeshRenderer>()->colour;
    }
};

TEST_F(FighterFigureTest, APunchFlashesTheEnemyLeansItBackAndKnocksItAwayForAMoment) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.5f});
    foe.firstAttackDelay = 5;  // it only faces the hero, for now
    FighterFigure& figure = figureOn(foe.object());
    seconds(0.6f);
    controller->Attack();
    // One frame after the attack the blow is already counted, and the flash is at its full colour.
    frames(1);
    EXPECT_EQ(figure.blowsTaken, 1);
    EXPECT_EQ(colour(figure), figure.flashColour);
    EXPECT_LT(lean(figure), -figure.flinchAngle / 2);  // away from the hero, who is ahead of it
    EXPECT_TRUE(figure.staggered());
    const float pushed = foe.object().getComponent<RigidBody>()->velocity().z;
    EXPECT_GT(pushed, figure.knockBack / 2);  // +z: away from the hero at the origin
    seconds(0.5f);
    EXPECT_EQ(colour(figure), kRed);
    EXPECT_NEAR(lean(figure), 0, 1e-3f);
    EXPECT_FALSE(figure.staggered());
    // It started at 1.5 m, so it must have kept at least 0.1 m of the push after the stagger
    // ended.
    EXPECT_GT(at(foe.object()).z, 1.6f);
}

TEST_F(FighterFigureTest, AnEnemysHitWindsUpVisiblyAndMissesOnlyAHeroWhoSteppedAway) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool lands;
    };
    // The same wind-up runs in all three cases, and the only difference is what happens in the
    // middle of it. At -1.5 the hero is about 3 m away, too far for the blow, which then has to be
    // counted as a miss.
    const Case cases[] = {
        {"the hero stands", [] {}, true},
        {"the hero steps back",
         [this] {
             hero->transform().setPosition({0, 0, -1.5f});
         },
         false},
        // Knocked back past its reach by the blow, it still lunges home.
        {"the hero punches it back", [this] { controller->Attack(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have moved, turned or hurt the hero. Health is written back to 100
        // so that each case can expect exactly 90 or 100.
        hero->transform().setPosition({0, 0, 0});
        hero->transform().setEulerAngles({0, 0, 0});
        settle();
        hero->getComponent<HealthComponent>()->currentHealth = 100;
        EnemyBehaviour& foe = enemy(c.what, {0, 0, 1.5f});
        foe.firstAttackDelay = 0.2f;
        foe.windUpTime = 0.6f;
        FighterFigure& figure = figureOn(foe.object());
        figure.knockBack = 3;
        // A delay of 0.2 s and a wind-up of 0.6 s put the blow at about 0.8 s. Now, at 0.5 s, it
        // has not landed; after the 0.4 s wait below, at 0.9 s, it has.
        seconds(0.5f);  // in reach, and a little over halfway through the wind-up
        EXPECT_TRUE(foe.windingUp);
        EXPECT_LT(lean(figure), -figure.windUpAngle / 3);
        EXPECT_NE(colour(figure), kRed);
        EXPECT_EQ(health(*hero), 100);
        // Only later hits are put off: the wind-up already running must still finish within the
        // next 0.4 s.
        foe.firstAttackDelay = foe.attackCooldown = 10;  // no further hit to wind up
        c.meanwhile();
        seconds(0.4f);
        EXPECT_FALSE(foe.windingUp);
        EXPECT_EQ(health(*hero), c.lands ? 90 : 100);
        EXPECT_EQ(foe.attacksMissed, c.lands ? 0 : 1);
        seconds(0.5f);
        EXPECT_EQ(colour(figure), kRed);
        EXPECT_NEAR(lean(figure), 0, 1e-3f);
        foe.object().destroy();
        frames(1);
    }
}

TEST_F(FighterFigureTest, ADefeatedEnemyFallsOnItsBackAndStaysDown) {
    EnemyBehaviour& foe = enemy("foe", {0, 0, 6});
    FighterFigure& figure = figureOn(foe.object());
    // With no sight it never sets off after the hero, so it falls at z = 6, the place the hero
    // walks over at the end.
    foe.sightRange = 0;
    frames(1);
    foe.object().getComponent<HealthComponent>()->TakeDamage(1000);
    seconds(1);
    EXPECT_TRUE(figure.fallen);
    EXPECT_NEAR(lean(figure), -90, 0.5f);
    EXPECT_GT(figure.figure->transform().localPosition().y, 0.1f);  // lying on the ground
    seconds(5);
    EXPECT_NEAR(lean(figure), -90, 0.5f);
    EXPECT_TRUE(foe.object().activeSelf());
    // Where it stood the hero walks on over it.
    view->transform().setEulerAngles({15, 0, 0});
    InputState::current().keyDown(Key::W);
    seconds(1.5f);
    InputState::current().keyUp(Key::W);
    // Past 7.5 the hero is well beyond the body at z = 6, which it could not be if the fallen
    // enemy still blocked the way.
    EXPECT_GT(at(*hero).z, 7.5f);
}

TEST_F(FighterFigureTest, AHeroStruckIsKnockedBackAndItsStickWaits) {
    hero->addComponent<FighterFigure>();
    EnemyBehaviour& foe = enemy("foe", {0, 0, 1.5f});
    foe.firstAttackDelay = 0;
    // The key stays down until the end of the test. The speed is first negative because the blow
    // overrides the stick, and then above 1 because the stick counts again without a new press.
    InputState::current().keyDown(Key::W);  // walking into it
    seconds(0.1f);
    ASSERT_EQ(health(*hero), 90);
    EXPECT_LT(hero->getComponent<RigidBody>()->velocity().z, 0);
    seconds(0.4f);
    EXPECT_GT(hero->getComponent<RigidBody>()->velocity().z, 1);
    InputState::current().keyUp(Key::W);
}

}  // namespace
}  // namespace gc::test
