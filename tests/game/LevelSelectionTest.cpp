/*
 * Takes the menu from the start screen through the garage to the level selection, then checks
 * which locks show, which level a choice loads and what each button says. The way in reopens the
 * menu scene on each call, while the stored settings and the static level numbers outlive it. A
 * test that needs an unlock count therefore stores it before it calls openSelection.
 */
#include "MenuSceneFixture.h"

namespace gc::test {
namespace {

class LevelSelectionTest : public MenuSceneFixture {
  protected:
    // The level selection starts when the garage's Next first shows it.
    levelSelection& openSelection() {
        openGarage().NextButton();
        engine.frame(kFrame);
        return *at(kSelection).getComponent<levelSelection>();
    }
    std::string lockPath(int level) {
        return std::string(kSelection) + "/Levels/Level" + std::to_string(level) + "/Lock";
    }
};

TEST_F(LevelSelectionTest, StoredCountHidesTheFirstLocks) {
    struct Case {
        int unlocked;  // 0: never stored
        int open;      // levels whose marker is hidden
    };
    // With 4 stored, markers 1 to 4 are hidden and 5 to 10 show. A count of 15 opens just the ten
    // levels there are, and -2 leaves even level 1 locked.
    const Case cases[] = {{0, 1}, {1, 1}, {4, 4}, {10, 10}, {15, 10}, {-2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // The store is shared by the whole loop, so the case that writes nothing has to come
        // first, or it would see the count of the case before it.
        if (c.unlocked)
            settings().setInt("levelsUnlocked", c.unlocked);
        openSelection();
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(active(lockPath(level)), level > c.open) << "level " << level;
    }
}

TEST_F(LevelSelectionTest, OpenLevelShowsTheLoadingScreenThenLoadsMain) {
    levelSelection& selection = openSelection();
    selection.LoadLevel(1);
    EXPECT_TRUE(active("Canvas/LoadingScreen"));
    EXPECT_EQ(levelSelection::loadedLevelno, 1);
    runSeconds(2.9f);
    // The two checks bracket the wait: at 2.9 s the menu is still open, at 3.1 s the level is.
    EXPECT_EQ(engine.sceneName(), "menu");
    runSeconds(0.2f);
    EXPECT_EQ(engine.sceneName(), "main");
    EXPECT_EQ(gameMgr::selectedLevel, 1);
}

TEST_F(LevelSelectionTest, SecondChoiceDuringTheWaitLoadsWhenTheFirstWaitEnds) {
    settings().setInt("levelsUnlocked", 5);
    levelSelection& selection = openSelection();
    selection.LoadLevel(2);
    runSeconds(1);
    selection.LoadLevel(5);
    EXPECT_EQ(levelSelection::loadedLevelno, 5);
    // This is 3.1 s after the first choice but 2.1 s after the second, so the second choice
    // changed the level without starting the wait again.
    runSeconds(2.1f);
    EXPECT_EQ(engine.sceneName(), "main");
    EXPECT_EQ(gameMgr::selectedLevel, 5);
}

TEST_F(LevelSelectionTest, LockedLevelOpensTheDialogAndLoadsNothing) {
    levelSelection& selection = openSelection();
    selection.levelLocked_Clicked();
    EXPECT_TRUE(active(std::string(kSelection) + "/LevelLockedDialog"));
    // Longer than the three-second wait of an open level, so a load started here would have
    // finished.
    runSeconds(4);
    EXPECT_EQ(engine.sceneName(), "menu");
    EXPECT_FALSE(active("Canvas/LoadingScreen"));
}

// What each level's button says it asks, in the words the player meets in the level.
TEST_F(LevelSelectionTest, EveryLevelButtonSaysWhatTheLevelAsks) {
    struct Case {
        int level;
        const char* goal;
        const char* countdown;
    };
    const Case cases[] = {
        {1, "Defeat 1 enemy", ""},           {2, "10 checkpoints", "in 01 : 50"},
        {3, "Defeat 2 enemies", ""},         {4, "Visit the place", "in 02 : 30"},
        {5, "15 checkpoints", "in 03 : 50"}, {6, "Defeat 4 enemies", ""},
        {7, "23 checkpoints", "in 03 : 50"}, {8, "Defeat 6 enemies", ""},
        {9, "Defeat 4 enemies", ""},         {10, "Defeat 10 enemies", ""},
    };
    openSelection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string button =
            std::string(kSelection) + "/Levels/Level" + std::to_string(c.level);
        EXPECT_EQ(text(button + "/Goal"), c.goal);
        EXPECT_EQ(text(button + "/Countdown"), c.countdown);
        // Locked or not, the goal is on show.
        EXPECT_TRUE(visible(button + "/Goal"));
    }
}

}  // namespace
}  // namespace gc::test
