/*
 * Builds small object trees and checks how local placements combine into world ones, who hears of
 * a move, and how parents, siblings and components are found. Placement tests change something
 * through a transform, then compare what it reports with composed(), which multiplies the local
 * matrices afresh, so a stale kept value shows as a difference. MoveCounter stands in for code
 * that reacts to moves. Objects belong to the Engine in nearly all tests, and where one is
 * destroyed a frame is run before the result is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gc::test {
namespace {

bool near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance holds for each component on its own and leaves room for float rounding in the
    // rotations.
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

TEST(SceneObject, WorldPlacementComposesParentTransforms) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = parent.createChild("child");
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (12, 0, 0).
    child.transform().setLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
    // The child has no rotation of its own, so its world angles are just the parent's.
    EXPECT_TRUE(near(child.transform().eulerAngles(), {0, 90, 0}));
}

// The local placements multiplied up the chain, as a check on the placement kept between changes.
glm::mat4 composed(const SceneObject& o) {
    // Only local matrices and parent links are read here, so the result can't share a mistake with
    // the kept world matrix it is compared to.
    glm::mat4 m = o.transform().localMatrix();
    // Each ancestor is multiplied on the left, so a point is placed by the object first and by the
    // root last. Swapping the factors would apply a parent's rotation and scale in the wrong
    // space.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

bool near(const glm::mat4& a, const glm::mat4& b) {
    // glm indexes a matrix by column, so the loop compares four columns of four values.
    for (int i = 0; i < 4; ++i)
        if (!glm::all(glm::epsilonEqual(a[i], b[i], 1e-3f)))
            return false;
    return true;
}

// Counts the calls and does nothing else. The count isn't cleared by adding or removing the
// watcher, so a test either starts with a new one or sets heard to 0 itself.
struct MoveCounter : Transform::Watcher {
    int heard = 0;
    void worldMoved() override { ++heard; }
};

// Each move shows as a world change and is heard by a watcher, and the world placement read
// after it is the new one.
TEST(SceneObject, EveryWayOfMovingAnObjectOrItsParentsShowsAsAWorldChange) {
    struct Case {
        const char* what;
        // The objects come in as arguments because the table is built before they exist: each case
        // runs on a fresh engine, so no move can hide behind an earlier one.
        std::function<void(SceneObject& child, SceneObject& parent, SceneObject& other)> move;
    };
    const std::vector<Case> cases = {
        {"local position",
         [](auto& c, auto&, auto&) {
             c.transform().setLocalPosition({1, 0, 0});
         }},
        {"local angles",
         [](auto& c, auto&, auto&) {
             c.transform().setLocalEulerAngles({0, 9, 0});
         }},
        {"local scale",
         [](auto& c, auto&, auto&) {
             c.transform().setLocalScale({2, 2, 2});
         }},
        {"world position",
         [](auto& c, auto&, auto&) {
             c.transform().setPosition({0, 5, 0});
         }},
        {"world angles",
         [](auto& c, auto&, auto&) {
             c.transform().setEulerAngles({0, 0, 9});
         }},
        {"the parent moved",
         [](auto&, auto& p, auto&) {
             p.transform().setPosition({3, 0, 0});
         }},
        {"the grandparent turned",
         [](auto&, auto& p, auto&) {
             // The grandparent isn't passed in; it is reached through the parent. This is the case
             // where a change has to travel down two levels to the child.
             p.parent()->transform().setLocalEulerAngles({0, 30, 0});
         }},
        {"another parent, local values kept",
         [](auto& c, auto&, auto& o) { c.setParent(&o, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        SceneObject& other = engine.createObject("other");
        other.transform().setPosition({0, 0, 7});
        // An offset and a turn on the other parent make sure that the child's unchanged local
        // values mean a different world placement once it hangs there.
        other.transform().setLocalEulerAngles({0, 0, 45});
        SceneObject& grandparent = engine.createObject("grandparent");
        grandparent.transform().setPosition({0, 2, 0});
        SceneObject& parent = grandparent.createChild("parent");
        parent.transform().setLocalPosition({0, 0, 1});
        SceneObject& child = parent.createChild("child");
        child.transform().setLocalPosition({0, 1, 0});
        MoveCounter watcher;
        child.transform().addWatcher(watcher);
        // Taken after the whole setup, so that only the move under test can raise it. The watcher
        // too is added after the child's last setup move, which is why it must still stand at 0
        // below.
        const std::uint64_t before = child.transform().lastWorldChange();
        (void)child.transform().position();  // reading changes nothing
        EXPECT_EQ(child.transform().lastWorldChange(), before);
        EXPECT_EQ(watcher.heard, 0);
        c.move(child, parent, other);
        EXPECT_GT(child.transform().lastWorldChange(), before);
        // One call is enough here, and more are allowed; the exact number of calls per move is
        // checked in the watcher test further down.
        EXPECT_GE(watcher.heard, 1);
        // The watcher is declared after the engine and is therefore destroyed before it, so it is
        // taken off while both still exist.
        child.transform().removeWatcher(watcher);
        // For the setters that take world values, this also checks that they stored the right
        // local ones, since composed() sees nothing else.
        const glm::mat4 expected = composed(child);
        EXPECT_TRUE(near(child.transform().worldMatrix(), expected));
        // The fourth column of a placement matrix is its translation.
        EXPECT_TRUE(near(child.transform().position(), glm::vec3(expected[3])));
        // Forward is local +Z. The w of 0 leaves the translation out, and normalizing removes the
        // length that the scale case gives it.
        EXPECT_TRUE(near(child.transform().forward(),
                         glm::normalize(glm::vec3(expected * glm::vec4(0, 0, 1, 0)))));
    }
}

// Placed in world terms again and again while what holds it moves in between, an object lands
// where it is put each time: what the placing keeps of its parents follows their moves.
TEST(SceneObject, PlacingInWorldTermsFollowsTheParentsMovesBetweenPlacings) {
    Engine engine;
    SceneObject& grandparent = engine.createObject("grandparent");
    SceneObject& parent = grandparent.createChild("parent");
    SceneObject& child = parent.createChild("child");
    SceneObject& other = engine.createObject("other");
    other.transform().setPosition({-4, 0, 2});
    // With this scale and offset, a local position worked out for the old parent would land far
    // off. In the last round the target (5, 1, -2) has to become about (3, 0.33, -1.33) under this
    // object.
    other.transform().setLocalScale({3, 3, 3});
    // The moves build on each other and nothing is put back between rounds: when the grandparent
    // turns, the parent already stands 5 away from it and swings round. The empty first move
    // covers placing twice with no change in between.
    const std::vector<std::function<void()>> moves = {
        [] {},
        [&] {
            parent.transform().setLocalPosition({5, 0, 0});
        },
        [&] {
            grandparent.transform().setLocalEulerAngles({0, 90, 0});
        },
        [&] {
            parent.transform().setLocalScale({2, 2, 2});
        },
        [&] {
            grandparent.transform().setPosition({0, 3, -8});
        },
        [&] { child.setParent(&other, false); },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        child.transform().setPosition({1, 2, 3});  // read once under the old placement
        moves[i]();
        // The target differs from the first placing and from every other round's, so a position
        // left over from earlier can't pass.
        const glm::vec3 at(static_cast<float>(i), 1, -2);
        child.transform().setPosition(at);
        EXPECT_TRUE(near(child.transform().position(), at));
        // The line above asks the transform itself, this one rebuilds the position from the stored
        // local values; both must land on the target.
        EXPECT_TRUE(near(glm::vec3(composed(child)[3]), at));
    }
}

// Watchers hear the moves of what places them, and only those, also once moved elsewhere.
TEST(SceneObject, AWatcherHearsOnlyTheMovesThatPlaceItsObject) {
    Engine engine;
    SceneObject& oldParent = engine.createObject("old parent");
    SceneObject& newParent = engine.createObject("new parent");
    SceneObject& object = oldParent.createChild("object");
    SceneObject& sibling = oldParent.createChild("sibling");
    SceneObject& below = object.createChild("below");
    // Two watchers sit on the same object to show that each gets its own call, and one sits a
    // level deeper to show that moves are passed down.
    MoveCounter onObject, alsoOnObject, onBelow;
    object.transform().addWatcher(onObject);
    object.transform().addWatcher(alsoOnObject);
    below.transform().addWatcher(onBelow);
    struct Step {
        const char* what;
        std::function<void()> act;
        int objectHears;  // each of its two watchers
        int belowHears;
    };
    // The steps run in order on one scene, and later ones rely on earlier ones: the old parent
    // goes unheard only because the object has left it. Counts are exact, so a move that told a
    // watcher twice would fail too.
    const std::vector<Step> steps = {
        {"a sibling moved",
         [&] {
             sibling.transform().setPosition({1, 0, 0});
         },
         0, 0},
        {"the object below moved",
         [&] {
             below.transform().setLocalPosition({0, 1, 0});
         },
         0, 1},
        {"the parent moved",
         [&] {
             oldParent.transform().setPosition({0, 0, 1});
         },
         1, 1},
        {"given a new parent", [&] { object.setParent(&newParent, false); }, 1, 1},
        {"the old parent moved",
         [&] {
             oldParent.transform().setPosition({0, 0, 2});
         },
         0, 0},
        {"the new parent moved",
         [&] {
             newParent.transform().setPosition({0, 0, 3});
         },
         1, 1},
        {"watchers on the object removed",
         [&] {
             // With its own watchers gone the object must still pass moves on, because the one on
             // the object below it expects to hear this move.
             object.transform().removeWatcher(onObject);
             object.transform().removeWatcher(alsoOnObject);
             newParent.transform().setPosition({0, 0, 4});
         },
         0, 1},
        {"the last watcher removed",
         [&] {
             below.transform().removeWatcher(onBelow);
             newParent.transform().setPosition({0, 0, 5});
         },
         0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before each step, so the numbers in the table are calls per step and not running
        // totals.
        onObject.heard = alsoOnObject.heard = onBelow.heard = 0;
        step.act();
        EXPECT_EQ(onObject.heard, step.objectHears);
        EXPECT_EQ(alsoOnObject.heard, step.objectHears);
        EXPECT_EQ(onBelow.heard, step.belowHears);
    }
}

// One object may watch another's placement; the watched one may go first.
TEST(SceneObject, AWatcherOutlivesTheObjectItWatches) {
    Engine engine;
    MoveCounter watcher;
    SceneObject& watched = engine.createObject("watched");
    watched.transform().addWatcher(watcher);
    EXPECT_EQ(watcher.watching(), &watched.transform());
    // The check below comes after a full frame, so nothing here requires destroy() to take the
    // object away at once. The reference watched must not be used after that frame.
    watched.destroy();
    engine.frame(Time::kPhysicsStep);
    // A watcher that kept the old address would later try to sign off from a transform that no
    // longer exists.
    EXPECT_EQ(watcher.watching(), nullptr);
    // Watching again elsewhere starts from nothing left over.
    SceneObject& next = engine.createObject("next");
    next.transform().addWatcher(watcher);
    next.transform().setPosition({1, 0, 0});
    // The count was never cleared, so 1 also shows that neither the destruction nor the second
    // addWatcher was reported as a move.
    EXPECT_EQ(watcher.heard, 1);
    next.transform().removeWatcher(watcher);
    EXPECT_EQ(watcher.watching(), nullptr);
}

TEST(SceneObject, LookingAlongADirectionFacesItWithoutRoll) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        glm::vec3 forward;  // afterwards
        float heading;      // degrees about world up
    };
    // The direction (0, 1, -1) has length sqrt(2), so each part of its unit vector is sqrt(0.5),
    // about 0.707.
    const float r = std::sqrt(0.5f);
    // Directions of other lengths than 1 are given on purpose. Straight down has no horizontal
    // part to take a heading from, so the 30 degrees set beforehand stay. With no direction at all
    // the forward also stays: (sin 30, 0, cos 30) = (0.5, 0, 0.866).
    const Case cases[] = {
        {"ahead", {0, 0, 3}, {0, 0, 1}, 0},
        {"to +x", {2, 0, 0}, {1, 0, 0}, 90},
        {"behind and up", {0, 1, -1}, {0, r, -r}, 180},
        {"straight down keeps the heading", {0, -4, 0}, {0, -1, 0}, 30},
        {"nowhere changes nothing", {0, 0, 0}, {0.5f, 0, std::sqrt(0.75f)}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject parent("parent");
        parent.transform().setEulerAngles({0, 45, 0});  // a turned parent changes nothing
        SceneObject& o = parent.createChild("o");
        // These are world angles: under a parent turned by 45 degrees the object's own yaw becomes
        // -15.
        o.transform().setEulerAngles({0, 30, 0});
        o.transform().lookAlong(c.direction);
        EXPECT_NEAR(glm::distance(o.transform().forward(), c.forward), 0, 1e-5f);
        // Compared without wrapping, so facing backwards has to read as 180 and not as -180.
        EXPECT_NEAR(o.transform().eulerAngles().y, c.heading, 1e-3f);
        EXPECT_NEAR(o.transform().eulerAngles().z, 0, 1e-3f);
    }
}

TEST(SceneObject, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    a.transform().setLocalPosition({5, 1, 0});
    a.transform().setLocalEulerAngles({0, 45, 0});
    SceneObject& b = engine.createObject("b");
    b.transform().setLocalPosition({1, 2, 3});

    // The world placement is kept by default, so new local values must be worked out: relative to
    // a at (5, 1, 0) with yaw 45, b's local position becomes about (-4.95, 1, -0.71).
    b.setParent(&a);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(near(b.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(b.transform().eulerAngles(), {0, 0, 0}));
    EXPECT_EQ(b.path(), "a/b");

    // A null parent turns the object into a root, placed after the ones already there.
    b.setParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(engine.roots().back(), &b);
}

TEST(SceneObject, ReparentingUnderADescendantIsRefused) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = a.createChild("b");
    // Accepting this would close a loop of parents, and any walk up the chain, such as the one in
    // composed(), would never end. The refusal must leave both links as they were.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(SceneObject, SiblingIndexOrdersChildren) {
    Engine engine;
    SceneObject& p = engine.createObject("p");
    SceneObject& x = p.createChild("x");
    SceneObject& y = p.createChild("y");
    SceneObject& z = p.createChild("z");
    // The order becomes z, x, y, which pushes y to index 2.
    z.setSiblingIndex(0);
    EXPECT_EQ(p.child(0), &z);
    EXPECT_EQ(p.child(1), &x);
    EXPECT_EQ(y.siblingIndex(), 2);
    x.setSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(p.child(2), &x);
    // Asking past the last child gives null.
    EXPECT_EQ(p.child(3), nullptr);
}

TEST(SceneObject, ComponentsAreFoundByType) {
    struct A : Component {};
    struct B : Component {};
    struct DerivedA : A {};
    Engine engine;
    SceneObject& o = engine.createObject("o");
    // B goes on first, so the lookup for A has to go by type and can't simply return the first
    // component.
    o.addComponent<B>();
    DerivedA& d = o.addComponent<DerivedA>();
    // A lookup by base type also finds a derived component.
    EXPECT_EQ(o.getComponent<A>(), &d);
    EXPECT_NE(o.getComponent<B>(), nullptr);
    SceneObject& child = o.createChild("c");
    struct C : Component {};
    C& c = child.addComponent<C>();
    // getComponent looks at the object alone; getComponentInChildren goes down the tree.
    EXPECT_EQ(o.getComponent<C>(), nullptr);
    EXPECT_EQ(o.getComponentInChildren<C>(), &c);
}

// The engine's list of one type's components follows every change to the scene without being
// told, inactive objects included, in scene order.
TEST(SceneObject, TheEnginesListOfATypesComponentsFollowsTheScene) {
    struct Marker : Component {};
    struct DerivedMarker : Marker {};
    Engine engine;
    SceneObject& first = engine.createObject("first");
    Marker& a = first.addComponent<Marker>();
    SceneObject& second = engine.createObject("second");
    SceneObject& inner = first.createChild("inner");
    DerivedMarker& b = inner.addComponent<DerivedMarker>();
    inner.setActive(false);
    // The order is that of the tree and not of creation: inner was made after second, but comes
    // with its parent first. Asking here also means that the later calls have to notice changes
    // made since.
    EXPECT_EQ(engine.componentsOf<Marker>(), (std::vector<Marker*>{&a, &b}));

    Marker& c = second.addComponent<Marker>();
    EXPECT_EQ(engine.componentsOf<Marker>(), (std::vector<Marker*>{&a, &b, &c}));
    // Destroying first takes inner along, so both a and b leave the list and those references are
    // dead after the frame.
    first.destroy();
    engine.frame(0.02f);
    EXPECT_EQ(engine.componentsOf<Marker>(), std::vector<Marker*>{&c});
    second.createChild("later").addComponent<Marker>();
    EXPECT_EQ(engine.componentsOf<Marker>().size(), 2u);
}

}  // namespace
}  // namespace gc::test
