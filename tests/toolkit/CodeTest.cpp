/*
 * Checks the list, template, timing and level loading helpers of Code against a real engine and
 * scene loader working on a temporary content folder. Tests write a panel template to disk, let
 * the helpers build objects from it, and read names, positions and sizes back from the scene tree.
 * The timed helpers run as sequences on a component, so they move on only when the test calls
 * engine.frame(), and destroyed objects also leave at the end of such a frame. The clock and the
 * current loader are shared by the whole process, so the fixture sets them up anew for each test.
 */
#include "toolkit/Code.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/TempFolder.h"
#include "toolkit/LoadingScreen.h"

namespace gc::test {
namespace {

// A content folder with one list panel template, 100 x 100 with its pivot as given, and two
// empty scenes for the loads.
class CodeTest : public ::testing::Test {
  protected:
    // The component types are described first, because the loader builds components from the type
    // names in the JSON. The folders must exist before the files are written, since an ofstream
    // doesn't create them. The scene list puts "first" at index 0 and "second" at index 1, the
    // index the load tests ask for.
    CodeTest() {
        describeAllComponents();
        Time::reset();
        std::filesystem::create_directories(content / "templates");
        std::filesystem::create_directories(content / "scenes");
        for (const char* scene : {"first", "second"})
            std::ofstream(content / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": [{"name": ")" << scene << R"(-root"}]})";
        SceneLoader::setCurrent(&loader);
        engine.setSceneFactory(loader.factory());
        engine.setSceneList({"first", "second"});
        engine.openScene("first");
    }
    // The loader is a member, so the process-wide pointer would dangle once the fixture is gone.
    ~CodeTest() override { SceneLoader::setCurrent(nullptr); }

    // Writing again replaces the earlier file, so a test can change the pivot between cases. The
    // scale of 2 is there to show which helpers keep the template's scale and which set their own.
    void panelTemplate(glm::vec2 pivot) {
        std::ofstream(content / "templates" / "Panel.json")
            << R"({"name": "Panel", "scale": [2, 2, 2], "components": [{"type": "UiRect", "fields": )"
            << R"({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [100, 100], "pivot": [)"
            << pivot.x << ", " << pivot.y << "]}}]}";
    }
    // Makes a new object on each call, so a case never sees the panels of the one before.
    UiRect& list() {
        SceneObject& o = engine.createObject("Content");
        return o.addComponent<UiRect>();
    }
    // Follows child order, and each child must have a UiRect.
    static std::vector<glm::vec2> positions(const SceneObject& parent) {
        std::vector<glm::vec2> out;
        for (const auto& child : parent.children())
            out.push_back(child->getComponent<UiRect>()->anchoredPosition);
        return out;
    }
    static std::vector<std::string> names(const SceneObject& parent) {
        std::vector<std::string> out;
        for (const auto& child : parent.children())
            out.push_back(child->name());
        return out;
    }

    // The order matters: the loader is built from the folder's path, and the engine, which holds
    // the loader's factory, is destroyed before both.
    TempFolder content;
    SceneLoader loader{content.path()};
    Engine engine;
};

TEST_F(CodeTest, AddPanelLaysPanelsOutDownOrAcross) {
    struct Case {
        bool vertical;
        glm::vec2 pivot;
        std::vector<glm::vec2> at;
        glm::vec2 contentSize;
        glm::vec2 panelSize;
    };
    // The calls below ask for 20 before the first panel, 10 between panels and 30 after the last.
    // With the pivot in the middle the first panel sits at 20 + 50 = 70 and each next one 110
    // further; with the pivot at the left edge the first sits at 20. Each panel counts with its
    // gap, the last one too, so the length is 3 * 110 + 20 + 30 = 380. The panel's size across the
    // list becomes 0.
    const Case cases[] = {
        {true, {0.5f, 0.5f}, {{0, -70}, {0, -180}, {0, -290}}, {100, 380}, {0, 100}},
        {false, {0, 0.5f}, {{20, 0}, {130, 0}, {240, 0}}, {380, 100}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        panelTemplate(c.pivot);
        UiRect& content = list();
        for (int i = 0; i < 3; ++i)
            Code::AddPanel("Panel", content, 20, 10, 30, c.vertical);
        EXPECT_EQ(names(content.object()), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(positions(content.object()), c.at);
        EXPECT_EQ(content.sizeDelta, c.contentSize);
        const SceneObject& last = *content.object().child(2);
        EXPECT_EQ(last.getComponent<UiRect>()->sizeDelta, c.panelSize);
        // The template says 2, so AddPanel() has set the scale itself.
        EXPECT_EQ(last.transform().localScale(), glm::vec3(1.0f));
    }
    panelTemplate({0.5f, 0.5f});
    UiRect& fixed = list();
    // The last argument keeps the template's size on both axes, where the cases above ended with 0
    // across the list.
    EXPECT_EQ(Code::AddPanel("Panel", fixed, 0, 0, 0, true, true).sizeDelta, glm::vec2(100, 100));
}

TEST_F(CodeTest, ShiftPanelMovesOnePanelOfThePoolAtEitherEnd) {
    panelTemplate({0.5f, 0.5f});
    UiRect& content = list();
    for (int i = 0; i < 5; ++i)
        Code::AddPanel("Panel", content, 20, 10, 30);
    SceneObject& pool = content.object();
    std::vector<int> filled;
    const auto fill = [&filled](UiRect&, int item) { filled.push_back(item); };
    // A list of 20 items shown through five panels of 100. The spacing is that of the AddPanel()
    // calls above, but here the end margin of 30 comes before the gap of 10.
    const auto shift = [&](bool next) {
        Code::ShiftPanel(content, pool, true, next, 5, 20, 100, 20, 30, 10, fill);
    };

    // Panels are named after the item they show. Going on, panel 0 becomes item 5 at the far end,
    // at 20 + 50 + 5 * 110 = 620, and the content grows to hold six items.
    shift(true);
    EXPECT_EQ(names(pool), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(pool.child(4)->getComponent<UiRect>()->anchoredPosition, glm::vec2(0, -620));
    EXPECT_EQ(content.sizeDelta.y, 6 * 110 + 50);
    shift(false);
    EXPECT_EQ(names(pool), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(pool.child(0)->getComponent<UiRect>()->anchoredPosition, glm::vec2(0, -70));
    EXPECT_EQ(content.sizeDelta.y, 5 * 110 + 50);
    // The callback runs once for each panel that moved, with the item it now has to show.
    EXPECT_EQ(filled, (std::vector<int>{5, 0}));

    // At the start of the list nothing goes back; at its end nothing goes on.
    shift(false);
    EXPECT_EQ(names(pool), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    // Fifteen steps take the first item from 0 to 15, which puts the last of the five panels on
    // item 19, the end of the list.
    for (int i = 0; i < 15; ++i)
        shift(true);
    EXPECT_EQ(names(pool), (std::vector<std::string>{"15", "16", "17", "18", "19"}));
    const float length = content.sizeDelta.y;
    shift(true);
    EXPECT_EQ(names(pool), (std::vector<std::string>{"15", "16", "17", "18", "19"}));
    EXPECT_EQ(content.sizeDelta.y, length);
    // Two moves at the start and fifteen here; the refused shifts at both ends filled nothing.
    EXPECT_EQ(filled.size(), 17u);
}

TEST_F(CodeTest, ClearChildsKeepsThoseBeforeTheIndex) {
    struct Case {
        int from;
        std::size_t left;
    };
    // Of four children, those from index `from` on are removed; an index past the end, such as 9,
    // removes none.
    const Case cases[] = {{0, 0}, {2, 2}, {4, 4}, {9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SceneObject& parent = engine.createObject("Parent");
        for (int i = 0; i < 4; ++i)
            parent.createChild(std::to_string(i));
        Code::ClearChilds(parent, c.from);
        EXPECT_EQ(parent.childCount(), 4u);  // gone only at the end of the frame
        engine.frame(0.02f);
        EXPECT_EQ(parent.childCount(), c.left);
    }
}

TEST_F(CodeTest, InstantiateKeepsTheTemplatesOffsetAndScaleUnderTheParent) {
    panelTemplate({0.5f, 0.5f});
    SceneObject& parent = engine.createObject("Parent");
    // The parent's scale of 4 tells a kept local scale from a kept world scale: the first leaves
    // 2, the second would give 0.5.
    parent.transform().setLocalScale(glm::vec3(4.0f));
    SceneObject& copy = Code::Instantiate("Panel", parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2.0f));
}

TEST_F(CodeTest, WaitAndCallCountsGameTimeOnly) {
    SceneObject& host = engine.createObject("Host");
    auto& c = host.addComponent<UiRect>();
    int calls = 0;
    Time::setTimeScale(0);
    Code::WaitAndCall(c, 1.0f, [&calls] { ++calls; });
    // Ten seconds of frames, but at time scale 0 none of them counts as game time.
    for (int i = 0; i < 100; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(calls, 0);
    Time::setTimeScale(1);
    // Nine frames make 0.9 s, short of the wait. The next one is 0.15 s long, so the total clearly
    // passes 1 s and doesn't hang on how the tenths round.
    for (int i = 0; i < 9; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(calls, 0);
    engine.frame(0.15f);
    EXPECT_EQ(calls, 1);
    // Stopped before its first frame, the wait never calls, though the frames below last twice as
    // long as it.
    SequenceHandle stopped = Code::WaitAndCall(c, 0.5f, [&calls] { ++calls; });
    stopped.stop();
    for (int i = 0; i < 10; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CodeTest, AsyncLoadFadesTheLogoInWithItsProgress) {
    SceneObject& host = engine.createObject("Host");
    // The switch of scene would otherwise take the host with it, and with it the logo and the
    // running sequence.
    host.keepAcrossLoads();
    UiImage& logo = host.addComponent<UiImage>();
    logo.colour = {0.2f, 0.2f, 0.2f, 0.0f};
    host.addComponent<UiRect>().startSequence(Code::LoadASyncLevel(1, &logo));
    // 1.4 s pass with nothing asked for yet, so the progress is still 0.
    for (int i = 0; i < 14; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(engine.sceneName(), "first");
    EXPECT_EQ(Code::loadProgress(), 0.0f);
    engine.frame(0.1f);  // 1.5 s: asked for, and built at the end of the frame
    EXPECT_EQ(Code::loadProgress(), 0.9f);
    EXPECT_EQ(engine.sceneName(), "first");
    engine.frame(0.1f);
    // The sequence makes the logo white and uses the progress as its alpha. The last value it
    // wrote was 0.9, although the progress has since gone to 1.
    EXPECT_EQ(logo.colour, glm::vec4(1, 1, 1, 0.9f));
    EXPECT_EQ(engine.sceneName(), "second");
    EXPECT_EQ(Code::loadProgress(), 1.0f);
}

TEST_F(CodeTest, TheLoadingScreenFollowsOnlyALoadStartedWhileItShows) {
    SceneObject& host = engine.createObject("Host");
    host.keepAcrossLoads();
    SceneObject& track = host.createChild("Track");
    track.addComponent<UiRect>();
    SceneObject& fill = track.createChild("Fill");
    UiRect& fillRect = fill.addComponent<UiRect>();
    // Starts half full, so the check below proves that the screen empties the bar itself.
    fillRect.anchorMax = {0.5f, 1.0f};
    LoadingScreen& screen = host.addComponent<LoadingScreen>();
    screen.bar = &fill;
    engine.frame(0.1f);
    EXPECT_EQ(fillRect.anchorMax, glm::vec2(0, 1)) << "shown empty";

    // A load while the screen shows: the bar fills with it.
    host.addComponent<UiRect>().startSequence(Code::LoadASyncLevel(1));
    // The same sixteen frames as in the logo test: fifteen until the load is asked for, and one
    // more for the switch.
    for (int i = 0; i < 16; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(engine.sceneName(), "second");
    EXPECT_FLOAT_EQ(screen.progress, 0.9f);  // its last frame before the switch
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 0.9f);
    EXPECT_EQ(fillRect.anchorMin.x, 0.0f);

    // Shown again later, the finished load is not taken for a new one.
    host.setActive(false);
    host.setActive(true);
    engine.frame(0.1f);
    EXPECT_EQ(Code::loadProgress(), 1.0f);
    EXPECT_EQ(screen.progress, 0.0f);
    EXPECT_EQ(fillRect.anchorMax.x, 0.0f);
}

}  // namespace
}  // namespace gc::test
