#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/scene/ObjectLookup.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/scene/TestComponents.h"

namespace gc::test {
namespace {

namespace fs = std::filesystem;

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        describeTestComponents();
        Probe::created = 0;
    }

    SceneLoader loader{GC_SCENE_FIXTURES};
};

SceneObject& at(const Scene& scene, std::string_view path) {
    std::vector<SceneObject*> roots;
    for (const auto& r : scene.roots())
        roots.push_back(r.get());
    SceneObject* o = ObjectLookup::findByNames(roots, path);
    if (!o)
        throw std::runtime_error("fixture has no " + std::string(path));
    return *o;
}

Probe& probe(const Scene& scene, std::string_view path) {
    Probe* p = at(scene, path).getComponent<Probe>();
    if (!p)
        throw std::runtime_error(std::string(path) + " has no Probe");
    return *p;
}

std::string pathOf(const SceneObject* o) {
    return o ? o->path() : "none";
}

TEST_F(SceneLoaderTest, BuildsObjectsPlacementAndComponentsWithoutMakingThemLive) {
    auto scene = loader.loadScene("town");
    ASSERT_EQ(scene->name(), "town");
    ASSERT_EQ(scene->roots().size(), 3u);
    EXPECT_EQ(scene->roots()[0]->name(), "Manager");
    EXPECT_EQ(scene->roots()[2]->name(), "Street");

    SceneObject& manager = at(*scene, "Manager");
    EXPECT_EQ(manager.tag(), "GameController");
    EXPECT_EQ(manager.layer(), 5);
    EXPECT_EQ(manager.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(manager.transform().localEulerAngles(), glm::vec3(0, 90, 0));
    EXPECT_EQ(manager.transform().localScale(), glm::vec3(2, 2, 2));
    ASSERT_EQ(manager.components().size(), 2u);
    EXPECT_NE(dynamic_cast<Probe*>(manager.components()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Lamp*>(manager.components()[1].get()), nullptr);
    EXPECT_TRUE(manager.components()[0]->enabled());
    EXPECT_FALSE(manager.components()[1]->enabled());

    EXPECT_FALSE(at(*scene, "Canvas/Panel").activeSelf());
    EXPECT_TRUE(at(*scene, "Canvas/Panel/Button").activeSelf());
    EXPECT_FALSE(at(*scene, "Canvas/Panel/Button").activeInHierarchy());

    EXPECT_FALSE(manager.live());
    EXPECT_EQ(Probe::created, 0);
}

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldValue) {
    auto scene = loader.loadScene("town");
    const Probe& p = probe(*scene, "Manager");
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "boss");
    EXPECT_EQ(p.offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(pathOf(p.target.get()), "Canvas/Panel/Button");
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(pathOf(p.targets[0].get()), "Canvas");
    EXPECT_EQ(pathOf(p.targets[1].get()), "Canvas/Panel");
    EXPECT_EQ(p.targets[2].get(), nullptr);
    ASSERT_TRUE(p.lamp);
    EXPECT_EQ(p.lamp.get(), at(*scene, "Street/Lamp1").getComponent<Lamp>());
    EXPECT_EQ(p.reach.low, 1);
    EXPECT_EQ(p.reach.high, 9);
    EXPECT_EQ(pathOf(p.reach.where.get()), "Street");
}

TEST_F(SceneLoaderTest, ResolvesReferencePathsFromTheCarrierOrTheSceneRoots) {
    auto scene = loader.loadScene("town");
    struct Case {
        const char* carrier;
        std::function<const SceneObject*(const Probe&)> field;
        const char* expected;
    };
    const Case cases[] = {
        // "./Eyes" inside the template.
        {"Street/Guard1", [](const Probe& p) { return p.target.get(); }, "Street/Guard1/Eyes"},
        // "..", "../Lamp1" and "." from the instance root.
        {"Street/Guard1", [](const Probe& p) { return p.targets.at(0).get(); }, "Street"},
        {"Street/Guard1", [](const Probe& p) { return p.targets.at(1).get(); }, "Street/Lamp1"},
        {"Street/Guard1", [](const Probe& p) { return p.targets.at(2).get(); }, "Street/Guard1"},
        // "../.." climbs out of the template into the scene.
        {"Street/Guard1/Eyes", [](const Probe& p) { return p.target.get(); }, "Street"},
        // An absolute path written in a template file names a scene object.
        {"Street/Guard1/Badge", [](const Probe& p) { return p.target.get(); }, "Manager"},
        {"Street/Guard2/Badge", [](const Probe& p) { return p.target.get(); }, "Manager"},
        // Each instance refers into itself, not into the first one.
        {"Street/Guard2", [](const Probe& p) { return p.target.get(); }, "Street/Guard2/Eyes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrier);
        EXPECT_EQ(pathOf(c.field(probe(*scene, c.carrier))), c.expected);
    }
}

TEST_F(SceneLoaderTest, EventBindingsReachTargetsDeclaredLaterInTheFile) {
    auto scene = loader.loadScene("town");
    Probe& manager = probe(*scene, "Manager");
    const Lamp& lamp = *at(*scene, "Street/Lamp1").getComponent<Lamp>();
    manager.onUse.invoke();
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(manager.hits, 4);

    at(*scene, "Canvas/Panel/Button").getComponent<Lamp>()->onClick.invoke();
    EXPECT_EQ(manager.label, "clicked");
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndExtraChildren) {
    auto scene = loader.loadScene("town");
    SceneObject& g1 = at(*scene, "Street/Guard1");
    SceneObject& g2 = at(*scene, "Street/Guard2");

    EXPECT_EQ(g1.tag(), "enemy");
    EXPECT_EQ(g1.layer(), 8);
    EXPECT_TRUE(g1.activeSelf());
    EXPECT_EQ(g1.transform().localPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(g1.childCount(), 2u);

    EXPECT_EQ(g2.tag(), "boss");
    EXPECT_EQ(g2.layer(), 8);
    EXPECT_FALSE(g2.activeSelf());
    EXPECT_FALSE(at(*scene, "Street/Guard2/Eyes").activeInHierarchy());
    ASSERT_EQ(g2.childCount(), 3u);
    EXPECT_EQ(g2.child(2)->name(), "Hat");

    EXPECT_EQ(probe(*scene, "Street/Guard1").count, 5);
    EXPECT_EQ(probe(*scene, "Street/Guard2").count, 50);
    // A record override changes only the named entry.
    EXPECT_EQ(probe(*scene, "Street/Guard1/Eyes").reach.high, 4);
    EXPECT_EQ(probe(*scene, "Street/Guard2/Eyes").reach.high, 3);
    EXPECT_EQ(probe(*scene, "Street/Guard2/Eyes").reach.low, 2);
    // The outer instance's "set" wins over the one inside the template.
    EXPECT_EQ(probe(*scene, "Street/Guard1/Badge").label, "guard");
    EXPECT_EQ(probe(*scene, "Street/Guard2/Badge").label, "chief");
}

TEST_F(SceneLoaderTest, OpeningTheSceneMakesItLiveWithFieldsAlreadyRead) {
    Engine engine;
    engine.setSceneFactory(loader.factory());
    engine.openScene("town");
    EXPECT_EQ(engine.sceneName(), "town");
    SceneObject* manager = ObjectLookup::find("Manager").value();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->live());
    EXPECT_EQ(manager->getComponent<Probe>()->countAtCreate, 7);
    // Manager, Guard1, Guard1/Eyes and Guard1/Badge; Guard2 is inactive.
    EXPECT_EQ(Probe::created, 4);
}

TEST_F(SceneLoaderTest, InstantiateResolvesAbsolutePathsInTheRunningScene) {
    Engine engine;
    engine.setSceneFactory(loader.factory());
    engine.openScene("town");
    auto crate = loader.instantiate("Props/Crate");
    ASSERT_EQ(crate->name(), "Crate");
    EXPECT_FALSE(crate->live());
    const Probe& p = *crate->getComponent<Probe>();
    EXPECT_EQ(p.target.get(), crate->findChild("Lid"));
    EXPECT_EQ(p.lamp.get(), ObjectLookup::find("Street/Lamp1").value()->getComponent<Lamp>());
    EXPECT_EQ(crate->findChild("Badge")->getComponent<Probe>()->target.get(),
              ObjectLookup::find("Manager").value());

    SceneObject& live = engine.addObject(std::move(crate));
    EXPECT_TRUE(live.live());
    EXPECT_EQ(ObjectLookup::find("Crate/Lid").value(), live.findChild("Lid"));
}

TEST_F(SceneLoaderTest, InstantiateWithoutARunningSceneRefusesAbsolutePaths) {
    try {
        loader.instantiate("Props/Crate");
        FAIL() << "expected a SceneLoadError";
    } catch (const SceneLoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Crate.json: Crate: Probe: lamp: no object at \"Street/Lamp1\""),
                  std::string::npos)
            << what;
    }
}

// ---- broken files ----

struct Broken {
    const char* what;
    std::map<std::string, std::string> files;  // under the content folder; the scene is s.json
    std::vector<std::string> expected;         // each must appear in the message
    std::string ending = {};                   // where given, the message ends so
};

std::string obj(const std::string& inner) {
    return "{\"objects\": [" + inner + "]}";
}

const std::string kTower = R"({"name": "Tower", "children": [{"name": "Top"}]})";

const Broken kBroken[] = {
    {"bad JSON",
     {{"scenes/s.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     {"scenes/s.json: ", "parse error at line 3, column"}},
    {"empty file", {{"scenes/s.json", ""}}, {"scenes/s.json: ", "parse error"}},
    {"not an object at the top", {{"scenes/s.json", "[]"}}, {"expected {\"objects\""}},
    {"no objects", {{"scenes/s.json", "{}"}}, {"missing \"objects\""}},
    {"unknown top key",
     {{"scenes/s.json", R"({"objects": [], "lights": 1})"}},
     {"unknown key \"lights\""}},
    {"objects not an array",
     {{"scenes/s.json", R"({"objects": {}})"}},
     {"objects: expected an array"}},
    {"object not an object",
     {{"scenes/s.json", obj("3")}},
     {"scenes/s.json: [0]: expected an object"}},
    {"missing name",
     {{"scenes/s.json", obj(R"({"name": "A", "children": [{"name": "B"}, {"tag": "x"}]})")}},
     {"scenes/s.json: A/[1]: missing \"name\""}},
    {"name not a string",
     {{"scenes/s.json", obj(R"({"name": 4})")}},
     {"[0]: name: expected a string, got 4"}},
    {"name with a slash",
     {{"scenes/s.json", obj(R"({"name": "A/B"})")}},
     {"name: may not contain '/'"}},
    {"unknown object key",
     {{"scenes/s.json", obj(R"({"name": "A", "colour": "red"})")}},
     {"scenes/s.json: A: unknown key \"colour\""}},
    {"wrong tag type",
     {{"scenes/s.json", obj(R"({"name": "A", "tag": 1})")}},
     {"A: tag: expected a string"}},
    {"layer out of range",
     {{"scenes/s.json", obj(R"({"name": "A", "layer": 32})")}},
     {"A: layer: expected an int from 0 to 31, got 32"}},
    {"active not a bool",
     {{"scenes/s.json", obj(R"({"name": "A", "active": 1})")}},
     {"A: active: expected true or false"}},
    {"short position",
     {{"scenes/s.json", obj(R"({"name": "A", "position": [1, 2]})")}},
     {"A: position: expected three numbers"}},
    {"children not an array",
     {{"scenes/s.json", obj(R"({"name": "A", "children": {}})")}},
     {"A: children: expected an array"}},
    {"unknown component type",
     {{"scenes/s.json",
       obj(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})")}},
     {"scenes/s.json: A/B: unknown component type \"Nope\""}},
    {"component without a type",
     {{"scenes/s.json", obj(R"({"name": "A", "components": [{}]})")}},
     {"A: components[0]: missing \"type\""}},
    {"unknown component key",
     {{"scenes/s.json", obj(R"({"name": "A", "components": [{"type": "Probe", "field": {}}]})")}},
     {"A: Probe: unknown key \"field\""}},
    {"enabled not a bool",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "enabled": "no"}]})")}},
     {"A: Probe: enabled: expected true or false"}},
    {"unknown field",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"cuont": 1}}]})")}},
     {"scenes/s.json: A: Probe: cuont: no such field in Probe"}},
    {"state field set",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"hits": 1}}]})")}},
     {"A: Probe: hits: ", "may not set it"}},
    {"state field inside a record set",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"reach": {"seen": 1}}}]})")}},
     {"A: Probe: reach: seen: ", "may not set it"}},
    {"wrong value type",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": "three"}}]})")}},
     {"scenes/s.json: A: Probe: count: expected an int, got \"three\""}},
    {"wrong array entry",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"targets": [".", 2]}}]})")}},
     {"A: Probe: targets: [1]: expected a scene object path"}},
    {"dangling absolute reference",
     {{"scenes/s.json",
       obj(kTower +
           R"(, {"name": "A", "components": [{"type": "Probe", "fields": {"target": "Tower/Roof"}}]})")}},
     {"scenes/s.json: A: Probe: target: no object at \"Tower/Roof\": nothing named \"Roof\" under "
      "\"Tower\""}},
    {"dangling root reference",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "Nowhere"}}]})")}},
     {"A: Probe: target: no object at \"Nowhere\": nothing named \"Nowhere\" at the scene's root"}},
    {"relative reference above the root",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "../B"}}]})")}},
     {"A: Probe: target: no object at \"../B\": \"A\" has no parent"}},
    {"empty reference",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": ""}}]})")}},
     {"A: Probe: target: expected an object path"},
     ": expected an object path, got \"\""},
    {"component reference to an object without it",
     {{"scenes/s.json",
       obj(kTower +
           R"(, {"name": "A", "components": [{"type": "Probe", "fields": {"lamp": "Tower"}}]})")}},
     {"A: Probe: lamp: the object at \"Tower\" has no component"}},
    {"binding target without the component",
     {{"scenes/s.json",
       obj(kTower +
           R"(, {"name": "A", "components": [{"type": "Probe", "fields": {"onUse": [{"target": "Tower", "call": "Lamp.Toggle"}]}}]})")}},
     {"A: Probe: onUse: binding 0: the target \"Tower\" has no Lamp"}},
    {"binding with a wrong argument",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"onUse": [{"target": ".", "call": "Probe.HitBy", "arg": "x"}]}}]})")}},
     {"A: Probe: onUse: binding 0: Probe.HitBy takes an int"}},
    {"template not found",
     {{"scenes/s.json", obj(R"({"name": "A", "children": [{"template": "Props/Missing"}]})")}},
     {"template ", "templates/Props/Missing.json (instance \"A/[0]\" in scene ",
      "scenes/s.json): no such file"}},
    {"template path leaving the folder",
     {{"scenes/s.json", obj(R"({"template": "../scenes/s"})")}},
     {"scenes/s.json: [0]: template: expected a template path"}},
    {"template path too long for a file name",
     {{"scenes/s.json", obj(R"({"template": ")" + std::string(256, 'x') + R"("})")}},
     {"scenes/s.json: [0]: template: expected a template path such as \"Prefabs/Enemy\", got "
      "\"xxx"}},
    {"template cycle",
     {{"scenes/s.json", obj(R"({"template": "T/A", "name": "Top"})")},
      {"templates/T/A.json", R"({"name": "A", "children": [{"template": "T/B"}]})"},
      {"templates/T/B.json", R"({"template": "T/A"})"}},
     {"templates/T/B.json (instance \"A/[0]\" in template ", "T/A.json, instance \"Top\" in scene ",
      "template cycle: T/A -> T/B -> T/A"}},
    {"template including itself",
     {{"scenes/s.json", obj(R"({"template": "T/A"})")},
      {"templates/T/A.json", R"({"name": "A", "children": [{"template": "T/A"}]})"}},
     {"template cycle: T/A -> T/A"}},
    {"fault inside a template",
     {{"scenes/s.json",
       obj(R"({"name": "Enemies", "children": [{"template": "T/Enemy", "name": "E1"}]})")},
      {"templates/T/Enemy.json",
       R"({"name": "Enemy", "children": [{"name": "Body", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})"}},
     {"template ", "templates/T/Enemy.json (instance \"Enemies/E1\" in scene ",
      "s.json): Enemy/Body: Probe: count: expected an int, got 1.5"}},
    {"bad JSON inside a template",
     {{"scenes/s.json", obj(R"({"template": "T/A"})")}, {"templates/T/A.json", "{\"name\": }"}},
     {"templates/T/A.json (instance \"[0]\" in scene ", "parse error at line 1"}},
    {"unknown instance key",
     {{"scenes/s.json", obj(R"({"template": "T/A", "fields": {}})")},
      {"templates/T/A.json", kTower}},
     {"scenes/s.json: Tower: unknown key \"fields\""}},
    {"set on a missing child",
     {{"scenes/s.json", obj(R"({"template": "T/A", "set": {"Roof:Probe.count": 1}})")},
      {"templates/T/A.json", kTower}},
     {"scenes/s.json: Tower: set \"Roof:Probe.count\": nothing named \"Roof\" under \"Tower\""}},
    {"set on a missing component",
     {{"scenes/s.json", obj(R"({"template": "T/A", "set": {"Top:Probe.count": 1}})")},
      {"templates/T/A.json", kTower}},
     {"scenes/s.json: Tower/Top: Probe: set \"Top:Probe.count\": the object carries no Probe"}},
    {"set without a field",
     {{"scenes/s.json", obj(R"({"template": "T/A", "set": {"Probe": 1}})")},
      {"templates/T/A.json", kTower}},
     {"set \"Probe\": expected \"Component.field\""}},
    {"set of a state field",
     {{"scenes/s.json", obj(R"({"template": "T/A", "set": {"Probe.reach.seen": 1}})")},
      {"templates/T/A.json", R"({"name": "A", "components": [{"type": "Probe"}]})"}},
     {"A: Probe: set \"Probe.reach.seen\": \"seen\" is state"}},
    {"set with a wrong value",
     {{"scenes/s.json", obj(R"({"template": "T/A", "name": "X", "set": {"Probe.flag": 1}})")},
      {"templates/T/A.json", R"({"name": "A", "components": [{"type": "Probe"}]})"}},
     {"scenes/s.json: X: Probe: flag: expected true or false, got 1"}},
    {"position beyond a float",
     {{"scenes/s.json", obj(R"({"name": "A", "position": [0, 1e39, 0]})")}},
     {"A: position: expected a number within a float's range, got [0,1e+39,0]"}},
    {"rotation beyond a float",
     {{"scenes/s.json", obj(R"({"name": "A", "rotation": [-1e300, 0, 0]})")}},
     {"A: rotation: expected a number within a float's range"}},
    {"scale beyond a float",
     {{"scenes/s.json", obj(R"({"name": "A", "scale": [1, 1, 3.5e38]})")}},
     {"A: scale: expected a number within a float's range"}},
    {"float field beyond a float",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"speed": -4e38}}]})")}},
     {"A: Probe: speed: expected a number within a float's range, got -4e+38"}},
    {"vector field beyond a float",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"offset": [1e40, 0, 0]}}]})")}},
     {"A: Probe: offset: expected a number within a float's range"}},
    {"binding argument beyond a float",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"onUse": [{"target": ".", "call": "Probe.Speed", "arg": 1e39}]}}]})")}},
     {"A: Probe: onUse: binding 0: expected a number within a float's range"}},
    {"key written twice in an object",
     {{"scenes/s.json", obj(R"({"name": "A", "tag": "x", "name": "B"})")}},
     {"scenes/s.json: the key \"name\" is written twice in one object"}},
    {"key written twice in a field record",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"reach": {"low": 1, "low": 2}}}]})")}},
     {"the key \"low\" is written twice in one object"}},
    {"key written twice in a template",
     {{"scenes/s.json", obj(R"({"template": "T/A"})")},
      {"templates/T/A.json", R"({"name": "A", "components": [], "components": []})"}},
     {"templates/T/A.json (instance \"[0]\" in scene ", "the key \"components\" is written twice"}},
    {"same key in sibling objects is fine, the next fault is reported",
     {{"scenes/s.json", obj(R"({"name": "A"}, {"name": "B", "layer": -1})")}},
     {"B: layer: expected an int from 0 to 31, got -1"}},
    {"a long value is cut short",
     {{"scenes/s.json",
       obj(R"({"name": "A", "position": [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20]]})")}},
     {"A: position: expected three numbers [x, y, z]"},
     "got [[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16..."},
    {"a long string is cut short",
     {{"scenes/s.json", obj(R"({"name": "A", "layer": ")" + std::string(5000, 'x') + R"("})")}},
     {"A: layer: expected an int from 0 to 31"},
     "got \"" + std::string(39, 'x') + "..."},
    {"an int beyond 32 bits",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": 2147483648}}]})")}},
     {"A: Probe: count: expected an int of 32 bits, got 2147483648"}},
    {"an int below 32 bits",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": -9223372036854775808}}]})")}},
     {"A: Probe: count: expected an int of 32 bits"}},
    {"an int beyond a signed 64 bits",
     {{"scenes/s.json",
       obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]})")}},
     {"A: Probe: count: expected an int of 32 bits, got 18446744073709551615"}},
    {"a layer beyond a signed 64 bits",
     {{"scenes/s.json", obj(R"({"name": "A", "layer": 18446744073709551615})")}},
     {"A: layer: expected an int from 0 to 31, got 18446744073709551615"}},
    {"a line break in a key stays on one line",
     {{"scenes/s.json", obj(R"({"name": "A", "x\ny": 1})")}},
     {"unknown key \"x y\""}},
};

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string loadError(const SceneLoader& loader, const std::string& scene) {
    try {
        loader.loadScene(scene);
    } catch (const SceneLoadError& e) {
        return e.what();
    }
    return "(loaded)";
}

void expectRefused(const Broken& c) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    for (const auto& [name, text] : c.files)
        write(dir / name, text);
    const std::string message = loadError(SceneLoader(dir.path()), "s");
    EXPECT_TRUE(message.starts_with("scene ") || message.starts_with("template ")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    for (const std::string& part : c.expected)
        EXPECT_NE(message.find(part), std::string::npos)
            << "missing: " << part << "\n in: " << message;
    EXPECT_TRUE(message.ends_with(c.ending)) << message;
}

TEST_F(SceneLoaderTest, RefusesBrokenFilesWithOneLineNamingWhereAndWhat) {
    for (const Broken& c : kBroken)
        expectRefused(c);
}

TEST_F(SceneLoaderTest, RefusesAFileOfMoreValuesThanASceneMayReadAsItIsRead) {
    TempFolder dir;
    std::string zeros = "0";
    for (int i = 0; i < 1'000'000; ++i)
        zeros += ",0";
    write(dir / "scenes/s.json", obj(R"({"name": "A", "position": [)" + zeros + "]}"));
    EXPECT_EQ(loadError(SceneLoader(dir.path()), "s"),
              "scene " + (dir / "scenes/s.json").string() + ": more than 1000000 values to read");
}

TEST_F(SceneLoaderTest, RefusesAFileTooLargeBeforeReadingIt) {
    TempFolder dir;
    write(dir / "scenes/s.json", obj(""));
    // Sparse: its size is known without a byte of it being written or read.
    fs::resize_file(dir / "scenes/s.json", (64u << 20) + 1);
    EXPECT_EQ(loadError(SceneLoader(dir.path()), "s"),
              "scene " + (dir / "scenes/s.json").string() + ": larger than 64 MB");
}

TEST_F(SceneLoaderTest, MissingSceneNamesThePathLookedFor) {
    TempFolder dir;
    const std::string message = loadError(SceneLoader(dir.path()), "nowhere");
    EXPECT_EQ(message, "scene " + (dir / "scenes/nowhere.json").string() + ": no such file");
}

std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST_F(SceneLoaderTest, RefusesNestingTooDeepForTheStack) {
    const std::string deepArray = nested(50'000, "[", "1", "]");
    const std::string deepRecord = nested(50'000, R"({"a": )", "1", "}");
    const Broken cases[] = {
        {"objects within the file's own nesting",
         {{"scenes/s.json", obj(nested(202, R"({"name": "n", "children": [)", "", "]}"))}},
         {"objects nested more than 200 deep"}},
        {"an array in objects", {{"scenes/s.json", obj(deepArray)}}, {"nested more than 500"}},
        {"an array in a position",
         {{"scenes/s.json", obj(R"({"name": "A", "position": )" + deepArray + "}")}},
         {"scenes/s.json: nested more than 500 levels deep"}},
        {"a record in a field",
         {{"scenes/s.json",
           obj(R"({"name": "A", "components": [{"type": "Probe", "fields": {"reach": )" +
               deepRecord + "}}]}")}},
         {"nested more than 500 levels deep"}},
        {"a template root",
         {{"scenes/s.json", obj(R"({"template": "T/A"})")}, {"templates/T/A.json", deepArray}},
         {"templates/T/A.json (instance \"[0]\" in scene ", "nested more than 500 levels deep"}},
        {"objects through templates",
         {{"scenes/s.json", obj(R"({"template": "T/A"})")},
          {"templates/T/A.json",
           nested(150, R"({"name": "n", "children": [)", R"({"template": "T/B"})", "]}")},
          {"templates/T/B.json",
           nested(150, R"({"name": "n", "children": [)", R"({"name": "leaf"})", "]}")}},
         {"objects nested more than 200 deep"}},
    };
    for (const Broken& c : cases)
        expectRefused(c);
}

// The scene holds T/L0; T/L0 .. T/L{levels - 1} each hold ten instances of the next, and
// T/L{levels} is `leaf`.
void writeTemplateTree(const fs::path& dir, int levels, const std::string& leaf) {
    write(dir / "scenes/s.json", obj(R"({"template": "T/L0"})"));
    for (int level = 0; level < levels; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"template": "T/L)" +
                        std::to_string(level + 1) + "\"}";
        write(dir / ("templates/T/L" + std::to_string(level) + ".json"),
              R"({"name": "n", "children": [)" + children + "]}");
    }
    write(dir / ("templates/T/L" + std::to_string(levels) + ".json"), leaf);
}

TEST_F(SceneLoaderTest, RefusesTemplatesThatMultiplyBeyondTheLimits) {
    std::string components = R"({"type": "Probe", "fields": {"count": 1}})";
    for (int i = 1; i < 1000; ++i)
        components += R"(, {"type": "Probe", "fields": {"count": 1}})";
    struct Case {
        const char* what;
        int levels;
        std::string leaf;
        const char* expected;
    };
    const Case cases[] = {
        {"ten billion objects", 10, R"({"name": "leaf"})",
         "more than 100000 objects from the templates T/L0 -> T/L1 -> T/L2"},
        {"few objects with much to read", 3,
         R"({"name": "leaf", "components": [)" + components + "]}",
         "more than 1000000 values to read from the templates T/L0 -> T/L1 -> T/L2 -> T/L3"},
        {"eleven thousand objects are fine", 4, R"({"name": "leaf"})", "(loaded)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeTemplateTree(dir.path(), c.levels, c.leaf);
        const std::string message = loadError(SceneLoader(dir.path()), "s");
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST_F(SceneLoaderTest, RefusesASceneFileWithTooManyObjectsOfItsOwn) {
    TempFolder dir;
    std::string objects = R"({"name": "n"})";
    for (int i = 0; i < 100'000; ++i)
        objects += R"(, {"name": "n"})";
    write(dir / "scenes/s.json", obj(objects));
    EXPECT_NE(loadError(SceneLoader(dir.path()), "s").find("more than 100000 objects in the scene"),
              std::string::npos);
}

// Every node of every fixture file, replaced by each value of the wrong kind, must load
// or be refused with a SceneLoadError, never crash or leak another exception.
TEST_F(SceneLoaderTest, AnyValueAnywhereLoadsOrIsRefused) {
    const fs::path source = GC_SCENE_FIXTURES;
    nlohmann::json deep = 1;
    for (int i = 0; i < 600; ++i)
        deep = nlohmann::json::array({deep});
    const std::vector<nlohmann::json> replacements = {nullptr,
                                                      0,
                                                      -1,
                                                      4000000000LL,
                                                      1.5,
                                                      1e39,
                                                      "",
                                                      "x",
                                                      "../..",
                                                      std::string(10'000, 'x'),
                                                      nlohmann::json::array(),
                                                      nlohmann::json::object(),
                                                      deep,
                                                      true};
    const std::vector<std::string> files = {"scenes/town.json", "templates/Props/Guard.json",
                                            "templates/Props/Badge.json"};
    int refused = 0;
    for (const std::string& file : files) {
        nlohmann::json doc;
        std::ifstream(source / file) >> doc;
        std::vector<nlohmann::json::json_pointer> nodes;
        std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> walk =
            [&](const nlohmann::json& j, const nlohmann::json::json_pointer& p) {
                nodes.push_back(p);
                if (j.is_object())
                    for (auto it = j.begin(); it != j.end(); ++it)
                        walk(it.value(), p / it.key());
                if (j.is_array())
                    for (std::size_t i = 0; i < j.size(); ++i)
                        walk(j[i], p / i);
            };
        walk(doc, nlohmann::json::json_pointer());

        TempFolder dir;
        fs::copy(source, dir.path(), fs::copy_options::recursive);
        for (const auto& node : nodes) {
            for (const auto& value : replacements) {
                nlohmann::json changed = doc;
                changed[node] = value;
                write(dir / file, changed.dump());
                SCOPED_TRACE(file + " " + node.to_string() + " = " + value.dump());
                try {
                    SceneLoader(dir.path()).loadScene("town");
                } catch (const SceneLoadError& e) {
                    ++refused;
                    const std::string what = e.what();
                    EXPECT_EQ(what.find('\n'), std::string::npos);
                    // Whatever the value, the line quotes only the start of it.
                    EXPECT_LT(what.size(), 600u) << what;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "escaped: " << e.what();
                }
            }
        }
        write(dir / file, doc.dump());
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace gc::test
