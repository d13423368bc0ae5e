#include "toolkit/PanelPages.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace gc::test {
namespace {

// A hidden panel with three pages, the later two hidden as a scene would have them.
class PanelPagesTest : public ::testing::Test {
  protected:
    PanelPagesTest() {
        panel.setActive(false);
        PanelPages& p = panel.addComponent<PanelPages>();
        for (const char* name : {"first", "second", "third"})
            p.pages.emplace_back(&panel.createChild(name));
        page(1).setActive(false);
        page(2).setActive(false);
    }
    SceneObject& page(int i) { return *panel.child(i); }
    std::vector<bool> shown() {
        return {page(0).activeSelf(), page(1).activeSelf(), page(2).activeSelf()};
    }

    Engine engine;
    SceneObject& panel = engine.createObject("Panel");
};

TEST_F(PanelPagesTest, EveryOpeningStartsAtTheFirstPage) {
    panel.setActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The first page leads on to the last, and the panel closes there.
    page(0).setActive(false);
    page(2).setActive(true);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(page(0).activeInHierarchy());
}

TEST_F(PanelPagesTest, AMissingPageIsSkipped) {
    panel.getComponent<PanelPages>()->pages[1] = {};
    page(0).setActive(false);
    page(1).setActive(true);
    panel.setActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace gc::test
