/*
 * Presses the buttons of a running level by calling the ui manager's handlers and checks what the
 * player would notice: panels, frozen or running time, the scene that loads and the ads asked for.
 * Pausing works through the global time scale, which the combat tutorial also holds at 0, so the
 * two have to respect each other. Scene loads take effect in a later frame, so tests step the
 * engine before looking at the new scene.
 */
#include <algorithm>

#include "MainSceneFixture.h"
#include "ads/AdManager.h"
#include "platform/media/AudioSource.h"

namespace gc::test {
namespace {

// Counts the interstitial requests that reach the networks, as first in the default order.
class CountingNetwork : public IAd {
  public:
    CountingNetwork() {
        // The same type is put at the front of myAdList by countRequests; the two must agree.
        type = Ad::Kestrel;
        priority = 1;
    }
    // Shows nothing, so that no request is held back behind an ad on screen.
    bool ShowInterstitial() override {
        ++requests;
        return false;
    }
    int requests = 0;
};

class InGameScreensTest : public MainSceneFixture {
  protected:
    // Can be called once per row: if the network is already in allAdList, both lists are left
    // alone. The list keeps the network's address, which is why the network is a member of the
    // fixture and not a local of a test.
    void countRequests() {
        AdManager& ads = *AdManager::o;
        if (std::find(ads.allAdList.begin(), ads.allAdList.end(), &network) != ads.allAdList.end())
            return;
        ads.allAdList.push_back(&network);
        ads.myAdList.insert(ads.myAdList.begin(), Ad::Kestrel);
    }
    bool shown(const char* path) { return at(path).activeSelf(); }
    CountingNetwork network;
};

TEST_F(InGameScreensTest, StartButtonStartsTheLevel) {
    openLevel(3);
    runSeconds(1);
    EXPECT_TRUE(shown("@uiManager.objectivesDialog"));
    // The level stays off behind the dialog until startGame, even after a second of running.
    EXPECT_FALSE(manager().levelObjects(3)[0]->activeSelf());
    ui().startGame();
    EXPECT_FALSE(shown("@uiManager.objectivesDialog"));
    for (const auto& o : manager().levelObjects(3))
        EXPECT_TRUE(o->activeSelf());
}

TEST_F(InGameScreensTest, PauseAndResumeThroughTheTimeScale) {
    struct Case {
        std::vector<int> presses;
        bool panel;
        float scale;
    };
    // 1 pauses and 2 resumes. A 3 after a pause leaves the game paused, and a 0 or a 2 on a
    // running game changes nothing.
    const Case cases[] = {
        {{1}, true, 0}, {{1, 2}, false, 1}, {{1, 3}, true, 0}, {{0}, false, 1}, {{2}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses));
        openLevel(1);
        ui().startGame();
        for (int x : c.presses)
            ui().PauseResumeGame(x);
        EXPECT_EQ(shown("@uiManager.pausePanel"), c.panel);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        // Rows that end paused leave the scale at 0, which would freeze the next row.
        Time::setTimeScale(1);
    }
}

TEST_F(InGameScreensTest, PauseAndCombatTutorialEachHoldTheGameUntilTheirOwnClose) {
    struct Case {
        const char* presses;        // p pause, r resume, h close the tutorial
        std::vector<float> scales;  // after each press
    };
    // In "prh" the resume keeps the scale at 0 because the tutorial is still open, and closing
    // that sets 1. "phr" is the reverse, with the pause holding on. In "rh" a resume without a
    // pause must not release the tutorial's hold.
    const Case cases[] = {
        {"prh", {0, 0, 1}},
        {"phr", {0, 0, 1}},
        {"rh", {0, 1}},
        {"hpr", {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        openLevel(1);
        ui().startGame();
        // As the tutorial's trigger opens it.
        at("@uiManager.CombatTutorialPanel").setActive(true);
        Time::setTimeScale(0);
        // Walks to the end of the string, so scales needs one entry for each letter of presses.
        for (std::size_t i = 0; c.presses[i]; ++i) {
            const char press = c.presses[i];
            if (press == 'h')
                ui().HideCombatTutorial();
            else
                ui().PauseResumeGame(press == 'p' ? 1 : 2);
            EXPECT_FLOAT_EQ(Time::timeScale(), c.scales[i]) << "after " << press;
        }
        EXPECT_FALSE(shown("@uiManager.pausePanel"));
        EXPECT_FALSE(shown("@uiManager.CombatTutorialPanel"));
    }
}

TEST_F(InGameScreensTest, LeavingTheSceneUnfreezesAndLoadsWhatTheButtonSays) {
    struct Case {
        const char* name;
        int level;
        std::function<void(uiManager&)> press;
        const char* scene;
        int levelAfter;
    };
    const Case cases[] = {
        {"restart", 4, [](uiManager& ui) { ui.LoadScene("main"); }, "main", 4},
        {"menu", 4, [](uiManager& ui) { ui.LoadScene("menu"); }, "menu", 4},
        {"next from 3", 3, [](uiManager& ui) { ui.loadNextLevel(); }, "main", 4},
        {"next from 10", 10, [](uiManager& ui) { ui.loadNextLevel(); }, "main", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLevel(c.level);
        ui().startGame();
        // Leaving from a paused game is the hard case: a scale still at 0 would freeze the next
        // scene.
        ui().PauseResumeGame(1);
        c.press(ui());
        // Checked before the frame, since the button itself must restore time and not the scene it
        // loads.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        engine.frame(kFrame);
        EXPECT_EQ(engine.sceneName(), c.scene);
        EXPECT_EQ(levelSelection::loadedLevelno, c.levelAfter);
        // The menu has no level to inspect, so the manager and the dialogs are looked at only in
        // the main scene.
        if (std::string(c.scene) == "main") {
            EXPECT_EQ(gameMgr::selectedLevel, c.levelAfter);
            EXPECT_TRUE(shown("@uiManager.objectivesDialog"));
            EXPECT_FALSE(shown("@uiManager.pausePanel"));
            EXPECT_EQ(manager().objectiveCompleted + manager().enemiesToDie, 0);
        }
    }
}

TEST_F(InGameScreensTest, InterstitialIsAskedForAtStartPauseAndEveryWayOut) {
    struct Case {
        const char* name;
        std::function<void(uiManager&)> press;
        int requests;  // including the next scene's start
    };
    // Restart and next level count 2: one request on leaving and one as the main scene starts
    // again. The menu adds none of its own, so it counts 1. Names are matched by case, so "Main"
    // asks for nothing.
    const Case cases[] = {
        {"pause", [](uiManager& ui) { ui.PauseResumeGame(1); }, 1},
        {"resume", [](uiManager& ui) { ui.PauseResumeGame(2); }, 0},
        {"restart", [](uiManager& ui) { ui.LoadScene("main"); }, 2},
        {"menu", [](uiManager& ui) { ui.LoadScene("menu"); }, 1},
        {"next level", [](uiManager& ui) { ui.loadNextLevel(); }, 2},
        {"another scene name", [](uiManager& ui) { ui.LoadScene("Main"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLevel(2);
        // Cleared after openLevel, because from the second row on the network is already
        // registered and the opening scene's own request would be counted.
        network.requests = 0;
        countRequests();
        c.press(ui());
        // Two frames let the next scene load and start before the count is read.
        engine.frame(kFrame);
        engine.frame(kFrame);
        EXPECT_EQ(network.requests, c.requests);
        // Takes any load error that this row left, so that the next one begins without it.
        engine.takeLoadError();
    }
}

TEST_F(InGameScreensTest, ClickSoundRestartsAndTheVideoButtonChangesNothing) {
    openLevel(1);
    ui().button_Clicked();
    // No time passes between the clicks, so a count of 2 means the second one restarts the sound
    // instead of waiting for it to end.
    ui().button_Clicked();
    EXPECT_EQ(at("@uiManager.btnClickSound").getComponent<AudioSource>()->playCount, 2);
    ui().VideoButtonClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(shown("@uiManager.objectivesDialog"));
}

}  // namespace
}  // namespace gc::test
