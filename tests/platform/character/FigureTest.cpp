/*
 * Checks the pose of a figure built from shapes, by measuring where those shapes are instead of
 * looking at a picture. The hero's movement, punches and rope flags are driven from outside, and
 * the figure is expected to choose its action and move its limbs to match. The helpers reduce the
 * shapes to a few lengths, such as how far ahead or how high the furthest one is, and the tests
 * compare these before, during and after an action.
 */
#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "CharacterFixture.h"
#include "platform/character/FighterFigure.h"
#include "platform/character/Figure.h"
#include "platform/media/Animator.h"

namespace gc::test {
namespace {

// The hero drawn as a figure on its own object, as the game's hero is.
class FigureTest : public CharacterTest {
  protected:
    void SetUp() override {
        // The base class makes the hero and the camera that the lines below use, so it has to run
        // first.
        CharacterTest::SetUp();
        drawn = &hero->addComponent<Figure>();
        animator = &hero->addComponent<Animator>();
        // These are the two flags that the rope cases below switch on and off.
        animator->parameters = {"rope_fly_lumo", "rope_pull_lumo"};
        view->transform().setEulerAngles({15, 0, 0});
        settle();
    }

    // Where each shape's middle is in the world, as the window shows it.
    static std::vector<glm::vec3> seen(const Figure& f) {
        std::vector<glm::vec3> out;
        const glm::mat4 world = f.object().transform().worldMatrix();
        // The last column of a shape's matrix is its position within the figure, and the object's
        // matrix carries that into the world. Only middles are measured, so a shape's own size is
        // not counted.
        for (const FigurePart& p : f.parts())
            out.push_back(glm::vec3(world * p.at[3]));
        return out;
    }
    // How far ahead of the feet (+z of the figure's object) its furthest shape reaches.
    static float reach(const Figure& f) {
        float most = -1;
        for (const FigurePart& p : f.parts())
            most = std::max(most, p.at[3].z);
        return most;
    }
    static float highest(const Figure& f) {
        float top = -1;
        for (const glm::vec3& p : seen(f))
            top = std::max(top, p.y);
        return top;
    }
    static float lowest(const Figure& f) {
        // Starts well above a fighter's height so that the first shape replaces it.
        float bottom = 10;
        for (const glm::vec3& p : seen(f))
            bottom = std::min(bottom, p.y);
        return bottom;
    }

    Figure* drawn = nullptr;
    Animator* animator = nullptr;
};

TEST_F(FigureTest, ItsActionFollowsWhatTheHeroDoes) {
    struct Case {
        const char* what;
        std::function<void()> start, stop;
        FigureAction action;
    };
    // Each returns a function that holds its own copy of the key, so it can be stored in the table
    // and called later.
    auto holding = [](Key key) { return [key] { InputState::current().keyDown(key); }; };
    auto letGo = [](Key key) { return [key] { InputState::current().keyUp(key); }; };
    const Case cases[] = {
        {"standing", [] {}, [] {}, FigureAction::Idle},
        {"walking slowly",
         [this] {
             // Walking and running use the same key, and only the speed tells them apart: 2 gives
             // a walk, the 6 restored afterwards gives a run.
             controller->moveSpeed = 2;
             InputState::current().keyDown(Key::W);
         },
         [this] {
             InputState::current().keyUp(Key::W);
             controller->moveSpeed = 6;
         },
         FigureAction::Walk},
        {"running", holding(Key::W), letGo(Key::W), FigureAction::Run},
        {"swinging on the rope", [this] { animator->setBool("rope_fly_lumo", true); },
         [this] { animator->setBool("rope_fly_lumo", false); }, FigureAction::Rope},
        {"pulling on the rope", [this] { animator->setBool("rope_pull_lumo", true); },
         [this] { animator->setBool("rope_pull_lumo", false); }, FigureAction::Pull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        seconds(0.5f);
        EXPECT_EQ(drawn->action, c.action);
        c.stop();
        // Every case must fall back to idle before the next one starts, which also shows that its
        // stop undid its start.
        settle();
        EXPECT_EQ(drawn->action, FigureAction::Idle);
    }
    // A jump ends by itself, so it doesn't fit the table's start and stop. The tap takes two
    // frames and ten more follow, 0.24 s in all, while the hero is still in the air.
    tap(Key::Space);
    frames(10);
    EXPECT_EQ(drawn->action, FigureAction::Jump);
}

TEST_F(FigureTest, APunchReachesOutAndComesBack) {
    const float standing = reach(*drawn);
    EXPECT_LT(standing, 0.3f);
    controller->Attack();
    float furthest = standing;
    // The arm is furthest out for a short time only, so all ten frames are sampled and the largest
    // value kept, without relying on which frame it falls in.
    for (int i = 0; i < 10; ++i) {
        frames(1);
        furthest = std::max(furthest, reach(*drawn));
    }
    EXPECT_GT(furthest, 0.55f);  // an arm's length ahead
    seconds(0.6f);
    EXPECT_LT(reach(*drawn), standing + 0.05f);
}

TEST_F(FigureTest, TheLegsSwingWhileItWalksAndAPauseHoldsEveryLimb) {
    InputState::current().keyDown(Key::W);
    seconds(0.5f);
    std::vector<glm::vec3> before = seen(*drawn);
    frames(8);
    std::vector<glm::vec3> after = seen(*drawn);
    // Relative to the hips, some limb moved by a good hand's width in those frames.
    float most = 0;
    // Subtracting shape 0 from both readings removes the distance walked. At 6 m/s the hero covers
    // nearly 1 m in these 8 frames, which would hide a limb's 0.1 m.
    for (size_t i = 0; i < before.size(); ++i)
        most = std::max(most, glm::length((after[i] - after[0]) - (before[i] - before[0])));
    EXPECT_GT(most, 0.1f);

    Time::setTimeScale(0);
    before = seen(*drawn);
    frames(20);
    after = seen(*drawn);
    // Here the positions are compared as they are, and exactly. The key is still held down, so the
    // hero would be running on if the time scale did not hold both body and limbs.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "shape " << i;
    Time::setTimeScale(1);
    InputState::current().keyUp(Key::W);
}

TEST_F(FigureTest, AFallenFighterLiesOnTheGroundWhoeverLaysItDown) {
    struct Case {
        const char* what;
        bool ownChild;  // drawn on a child its fighter figure lays down
    };
    // In the first case the fighter figure is given no child to turn, so the figure has to lie
    // down by itself. In the second the child is turned for it. Both must end within the same
    // bounds, which a fall applied twice, or not at all, would miss.
    const Case cases[] = {{"a figure on the fighter itself", false},
                          {"a figure on a child the fighter figure lays down", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyBehaviour& foe = enemy(c.what, {0, 0, 8});
        foe.sightRange = 0;
        // In the first case this is the fighter itself and not a new object, so the figure and the
        // fighter figure share one object.
        SceneObject& on = c.ownChild ? foe.object().createChild("Figure") : foe.object();
        Figure& figure = on.addComponent<Figure>();
        FighterFigure& lays = foe.object().addComponent<FighterFigure>();
        if (c.ownChild)
            lays.figure = Ref<SceneObject>(&on);
        frames(2);
        EXPECT_GT(highest(figure), 1.6f);
        foe.object().getComponent<HealthComponent>()->TakeDamage(1000);
        // The highest middle drops from above 1.6 m to below 0.6 m. The lower bound matters too,
        // because a body turned about its feet could pass the height check while partly sunk in
        // the ground.
        seconds(1.5f);
        EXPECT_EQ(figure.action, FigureAction::Fall);
        EXPECT_LT(highest(figure), 0.6f);
        EXPECT_GT(lowest(figure), -0.05f);  // on the ground, not in it
        foe.object().destroy();
        frames(1);
    }
}

TEST_F(FigureTest, ABlowTakenFlinchesAndFlashesTheFigure) {
    FighterFigure& flashes = hero->addComponent<FighterFigure>();
    flashes.flashColour = {1, 0, 0, 1};
    frames(1);
    const float standing = highest(*drawn);
    hero->getComponent<HealthComponent>()->TakeDamage(10);
    // The point passed is 1 m in front of the hero, so the blow comes from ahead and the body
    // bends backwards.
    flashes.takeBlow(at(*hero) + glm::vec3(0, 0, 1));
    frames(1);
    EXPECT_EQ(drawn->action, FigureAction::Hit);
    for (const FigurePart& p : drawn->parts()) {  // every part near the flash's red
        // The bounds allow some of a part's own colour to show through: at least 0.8 red and at
        // most 0.2 of the others.
        EXPECT_GE(p.colour.r, 0.8f);
        EXPECT_LE(std::max(p.colour.g, p.colour.b), 0.2f);
    }
    // The bend is measured later than the flash, seven frames or 0.14 s after the blow, when the
    // highest shape must have dropped by more than 3 cm.
    frames(6);
    EXPECT_LT(highest(*drawn), standing - 0.03f);  // bent back by the blow
    seconds(0.5f);
    EXPECT_EQ(drawn->action, FigureAction::Idle);
    // Once the flash is over, this part must have exactly its own colour again, compared without
    // alpha.
    EXPECT_EQ(drawn->parts()[1].colour, glm::vec3(drawn->top));
}

}  // namespace
}  // namespace gc::test
