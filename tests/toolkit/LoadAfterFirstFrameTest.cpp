#include "toolkit/LoadAfterFirstFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/DebugLog.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {

// The first drawn frame goes without the templates and every later one has them; one that
// cannot be loaded is said in the log and keeps none of the others out.
TEST(LoadAfterFirstFrame, TheTemplatesComeInFromTheSecondDrawnFrameOn) {
    TempFolder content;
    std::filesystem::create_directories(content.path() / "templates" / "City");
    std::ofstream(content.path() / "templates" / "City" / "View.json") << R"({"name": "View"})";
    SceneLoader loader(content.path());
    SceneLoader::setCurrent(&loader);
    Engine engine;
    auto& load = engine.createObject("Camera").addComponent<LoadAfterFirstFrame>();
    load.templates = {"City/Missing", "City/View"};
    std::vector<bool> drawn;
    engine.setAfterSequences([&] {
        const std::vector<SceneObject*> roots = engine.roots();
        drawn.push_back(std::any_of(roots.begin(), roots.end(),
                                    [](const SceneObject* o) { return o->name() == "View"; }));
    });
    for (int i = 0; i < 4; ++i)
        engine.frame(1.0f / 60.0f);
    SceneLoader::setCurrent(nullptr);
    EXPECT_EQ(drawn, (std::vector<bool>{false, true, true, true}));
    const std::vector<SceneObject*> roots = engine.roots();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](const SceneObject* o) { return o->name() == "View"; }),
              1);  // put in once, not a frame
    const std::vector<std::string> log = DebugLog::lines();
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("City/Missing") != std::string::npos; }),
              1);
}

}  // namespace gc::test
