/*
 * Checks how a written path finds an object in the running scene. Most tests share a fixture that
 * opens one scene; they compare the found object's own path, or the message when nothing is found.
 * Two of them change the scene between lookups, by destroying an object or by opening another
 * scene. The last two do without the fixture: one has no scene running, the other hands over its
 * own root objects.
 */
#include "platform/scene/ObjectLookup.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/TestComponents.h"

namespace gc::test {
namespace {

// lookup.json: an inactive Canvas/Hidden comes before Canvas/Panel, so the forms that
// want active objects and those that don't pick different ones.
class ObjectLookupTest : public ::testing::Test {
  protected:
    // The order matters: openScene gets only a name, so the component types and the factory that
    // builds the scene are set up before it.
    void SetUp() override {
        describeTestComponents();
        engine.setSceneFactory(loader.factory());
        engine.openScene("lookup");
    }

    // Turns both outcomes into one string, so that the tables below can hold plain text: the
    // object's full path, or "error: " and the message.
    std::string found(std::string_view path) {
        const Checked<SceneObject*> o = ObjectLookup::find(path);
        return o ? o.value()->path() : "error: " + o.error();
    }

    // Declared before the engine and so destroyed after it, because the engine is given a factory
    // that comes from this loader.
    SceneLoader loader{GC_SCENE_FIXTURES};
    Engine engine;
};

TEST_F(ObjectLookupTest, FindsEachFormOfPath) {
    // Indices count from 0, so [1]/Quit starts at the second root, Canvas, and #enemy alone means
    // the same as #enemy[0]. Two objects are named Play: @Lamp gives the one under the inactive
    // Hidden, which comes first, while //Play passes over it to the one under Panel. The arguments
    // 4 and 4.0 are the same number and find the same binding.
    const std::pair<const char*, const char*> cases[] = {
        {"Canvas/Panel/Play", "Canvas/Panel/Play"},
        {"Canvas/Hidden/Play", "Canvas/Hidden/Play"},  // names need no active flag
        {"Street/[0]/[1]", "Street/Car/Door"},
        {"[1]/Quit", "Canvas/Quit"},
        // @TYPE: the first carrier, active or not, depth-first.
        {"@Probe", "Manager"},
        {"@Lamp", "Canvas/Hidden/Play"},
        // @TYPE.FIELD: objects, components' objects, array entries, record entries.
        {"@Probe.target", "Canvas/Panel"},
        {"@Probe.target/Next", "Canvas/Panel/Next"},
        {"@Probe.targets[1]", "Canvas/Quit"},
        {"@Probe.lamp", "Canvas/Quit"},
        {"@Probe.reach.where", "Street/Car"},
        {"@Probe.reach.where/[1]", "Street/Car/Door"},
        // //NAME and #TAG skip what is inactive itself or through a parent.
        {"//Play", "Canvas/Panel/Play"},
        {"//Radio", "Extras/Radio"},
        {"#enemy", "Street/Car"},
        {"#enemy[1]", "Street/Bike"},
        {"#enemy/Wheel", "Street/Car/Wheel"},
        // !TYPE.OP: the object whose binding calls it, with the argument when given.
        {"!Probe.HitBy", "Canvas/Panel/Play"},
        {"!Probe.HitBy(4)", "Canvas/Panel/Next"},
        {"!Probe.HitBy(4.0)", "Canvas/Panel/Next"},
        {"!Probe.Say(\"menu\")", "Canvas/Panel/Home"},
        {"!Probe.Aim", "Canvas/Panel/Aim"},  // a binding inside a Probe, not a button
        {"!Probe.Aim(Street/Car)", "Canvas/Panel/Aim"},
        {"!Probe.Aim(#enemy)", "Canvas/Panel/Aim"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(found(path), expected) << path;
}

TEST_F(ObjectLookupTest, SaysWhyNothingMatches) {
    // A message names the step that failed, not just the path: Canvas/Nope gets as far as Canvas
    // and fails below it. Hidden exists but is inactive, so //Hidden finds nothing. An object
    // given as an argument is looked up by the same rules, and its own error is passed on after
    // "argument".
    const std::pair<const char*, const char*> cases[] = {
        {"", "an empty object path"},
        {"Nowhere", "no object named \"Nowhere\" at the scene's root"},
        {"Canvas/Nope", "no object named \"Nope\" under \"Canvas\""},
        {"Canvas//Quit", "an empty name in \"Canvas//Quit\""},
        {"Street/[5]", "\"Street\" has no child [5] (it has 3)"},
        {"[9]", "no root object [9] (there are 4)"},
        {"@Nope", "unknown component type \"Nope\""},
        {"@Probe.nope", "Probe has no field \"nope\""},
        {"@Probe.reach.nope", "Probe.reach has no field \"nope\""},
        {"@Probe.count", "\"Probe.count\" does not refer to an object"},
        {"@Lamp.onClick", "\"Lamp.onClick\" does not refer to an object"},
        {"@Probe.targets", "\"Probe.targets\" is an array: give an index, e.g. [0]"},
        {"@Probe.targets[2]", "\"Probe.targets\" has 2 entries, no [2]"},
        {"@Probe.target[0]", "Probe.target is not an array"},
        {"@Probe.targets[x]", "bad index in \"targets[x]\": expected [0], [1], ..."},
        {"//Nope", "no active object named \"Nope\""},
        {"//Hidden", "no active object named \"Hidden\""},
        {"#boss", "no active object tagged \"boss\""},
        {"#enemy[2]", "only 2 active objects tagged \"enemy\", no [2]"},
        {"!Probe.Hit", "no active object binds Probe.Hit"},  // only the hidden button does
        {"!Probe.HitBy(5)", "no active object binds Probe.HitBy(5)"},
        {"!Probe.Say(\"home\")", "no active object binds Probe.Say(\"home\")"},
        {"!Probe.Aim(Street/Bike)", "no active object binds Probe.Aim(Street/Bike)"},
        {"!Probe.Aim(Street/Nope)",
         "argument Street/Nope: no object named \"Nope\" under \"Street\""},
        {"!Probe.Nope", "\"Probe\" has no operation \"Nope\""},
        {"!Nope.Hit", "unknown component type \"Nope\""},
        {"!Probe", "expected !COMPONENT.OPERATION, got \"!Probe\""},
        {"!Probe.Say(\"menu", "no closing ')' in \"!Probe.Say(\"menu\""},
        {"!Probe.HitBy()", "an empty argument: leave out the ()"},
        {"!Probe.HitBy(3)x", "expected '/' after the argument in \"!Probe.HitBy(3)x\""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(found(path), std::string("error: ") + expected);
}

TEST_F(ObjectLookupTest, ReferencesToDestroyedObjectsFindNothing) {
    ObjectLookup::find("Canvas/Quit").value()->destroy();
    // A frame is run after destroy, so the lookups below see the scene with the object gone.
    engine.frame(0.02f);
    EXPECT_EQ(found("Canvas/Quit"), "error: no object named \"Quit\" under \"Canvas\"");
    // The field is still there but its object is not, which gives another message than an unknown
    // field. The array likewise keeps its entry [1] instead of becoming shorter.
    EXPECT_EQ(found("@Probe.lamp"), "error: \"Probe.lamp\" refers to no object");
    EXPECT_EQ(found("@Probe.targets[1]"), "error: \"Probe.targets[1]\" refers to no object");
}

TEST_F(ObjectLookupTest, ObjectsKeptAcrossLoadsComeAfterTheScene) {
    // Has to come before the other scene is opened, or Extras would go with the rest of the old
    // one.
    ObjectLookup::find("Extras").value()->keepAcrossLoads();
    engine.openScene("town");
    EXPECT_EQ(found("Extras/Radio"), "Extras/Radio");
    EXPECT_EQ(found("//Radio"), "Extras/Radio");
    EXPECT_EQ(found("@Probe"), "Manager");  // town's own Manager comes first
    // The error is about Quit, not Canvas: the new scene has a Canvas of its own, without a Quit
    // in it.
    EXPECT_EQ(found("Canvas/Quit"), "error: no object named \"Quit\" under \"Canvas\"");
}

TEST(ObjectLookup, NothingIsFoundWithoutARunningScene) {
    const Checked<SceneObject*> found = ObjectLookup::find("Manager");
    EXPECT_FALSE(found);
    EXPECT_EQ(found.error(), "no scene is running");
}

TEST(ObjectLookup, FindByNamesWalksPlainNamesFromTheFirstMatchingRoot) {
    // Both roots have the same name on purpose, and only the second has a child D.
    SceneObject a("A"), twin("A");
    SceneObject& b = a.createChild("B");
    SceneObject& c = b.createChild("C");
    twin.createChild("D");
    const std::vector<SceneObject*> roots = {&a, &twin};
    EXPECT_EQ(ObjectLookup::findByNames(roots, "A/B/C"), &c);
    EXPECT_EQ(ObjectLookup::findByNames(roots, "A"), &a);
    // The walk settles on the first A and does not go back to try the second, where D is.
    EXPECT_EQ(ObjectLookup::findByNames(roots, "A/D"), nullptr);
    // An empty name gives null wherever it stands: in the middle, at the end or as the whole path.
    // The @ form is not understood here either, and is taken as a name that no root has.
    EXPECT_EQ(ObjectLookup::findByNames(roots, "A//B"), nullptr);
    EXPECT_EQ(ObjectLookup::findByNames(roots, "A/B/"), nullptr);
    EXPECT_EQ(ObjectLookup::findByNames(roots, ""), nullptr);
    EXPECT_EQ(ObjectLookup::findByNames(roots, "@Probe"), nullptr);
}

}  // namespace
}  // namespace gc::test
