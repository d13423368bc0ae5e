/*
 * Ends levels in the main scene and checks what the player gets for it. GameEnd takes 1 for a win,
 * worth 300 coins and perhaps an unlock, and 2 for a loss, worth 50. The pay is stored at once,
 * while the panel follows after a wait of about two seconds that runs on scaled game time. Stored
 * settings outlast openLevel, so the looping tests seed the values they compare before opening
 * each level.
 */
#include <climits>

#include "MainSceneFixture.h"
#include "platform/character/HealthComponent.h"
#include "platform/media/AudioSource.h"

namespace gc::test {
namespace {

class GameEndTest : public MainSceneFixture {};

// A win unlocks the next level only when it was the newest one: level 4 with 4 unlocked gives 5,
// but level 3 with 7 unlocked stays at 7. Level 10 is the last, so winning it leaves 10.
TEST_F(GameEndTest, PaysUnlocksAndShowsThePanelTwoSecondsLater) {
    struct Case {
        int level, unlockedBefore, outcome;
        int coins, unlockedAfter;
        const char* panel;  // the one that shows; the other stays hidden
    };
    const Case cases[] = {
        {1, 1, 1, 300, 2, "@uiManager.levelCompletePanel"},
        {4, 4, 1, 300, 5, "@uiManager.levelCompletePanel"},
        {9, 9, 1, 300, 10, "@uiManager.levelCompletePanel"},
        {10, 10, 1, 300, 10, "@uiManager.levelCompletePanel"},
        {3, 7, 1, 300, 7, "@uiManager.levelCompletePanel"},
        {5, 5, 2, 50, 5, "@uiManager.LevelfailedPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " outcome " + std::to_string(c.outcome));
        // Without this reset the coins of one row would carry into the next, which would then
        // start from 1300 instead of 1000.
        settings().setInt("coins", 1000);
        settings().setInt("levelsUnlocked", c.unlockedBefore);
        openLevel(c.level);
        manager().enableLevelObjects();
        ui().GameEnd(c.outcome);

        EXPECT_EQ(setting("coins"), 1000 + c.coins);
        EXPECT_EQ(setting("levelsUnlocked"), c.unlockedAfter);
        EXPECT_TRUE(timer::gameOver);
        EXPECT_FALSE(at("BGSound").activeSelf());
        for (const auto& b : ui().gameplay_buttons)
            EXPECT_FALSE(b->activeSelf());
        // The label is filled in at GameEnd, before its panel shows, so it can be read here
        // without waiting.
        const char* label =
            c.outcome == 1 ? "@uiManager.completed_coins" : "@uiManager.failed_coins";
        EXPECT_EQ(text(label), std::to_string(c.coins));
        EXPECT_EQ(ui().adsrc->lastPlayed,
                  c.outcome == 1 ? "sounds/level_complete.wav" : "sounds/level_failed.wav");

        // The two runs bracket the wait: the panel is still hidden at 1.9 seconds and open at 2.1.
        runSeconds(1.9f);
        EXPECT_FALSE(at(c.panel).activeSelf());
        runSeconds(0.2f);
        EXPECT_TRUE(at(c.panel).activeSelf());
        const char* other =
            c.outcome == 1 ? "@uiManager.LevelfailedPanel" : "@uiManager.levelCompletePanel";
        EXPECT_FALSE(at(other).activeSelf());
    }
}

// The sum is capped, not wrapped. INT_MAX - 301 plus 300 gives INT_MAX - 1, just short of the cap;
// INT_MAX - 300 lands on it exactly; INT_MAX - 100 would pass it by 200 and stops there.
TEST_F(GameEndTest, CoinsStopAtTheIntMaximum) {
    struct Case {
        int before, outcome, after;
    };
    const Case cases[] = {
        {INT_MAX - 300, 1, INT_MAX}, {INT_MAX - 301, 1, INT_MAX - 1}, {INT_MAX - 100, 1, INT_MAX},
        {INT_MAX - 10, 2, INT_MAX},  {INT_MAX, 2, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " coins, outcome " + std::to_string(c.outcome));
        settings().setInt("coins", c.before);
        openLevel(3);
        ui().GameEnd(c.outcome);
        EXPECT_EQ(setting("coins"), c.after);
    }
}

TEST_F(GameEndTest, PanelWaitsWhileTheGameIsPaused) {
    openLevel(1);
    ui().GameEnd(1);
    // The scale drops to 0 after GameEnd, so the wait is already under way when it freezes.
    Time::setTimeScale(0);
    runSeconds(5);
    EXPECT_FALSE(at("@uiManager.levelCompletePanel").activeSelf());
    Time::setTimeScale(1);
    runSeconds(2.1f);
    EXPECT_TRUE(at("@uiManager.levelCompletePanel").activeSelf());
}

TEST_F(GameEndTest, SceneLoadBeforeTheWaitEndsShowsNoPanel) {
    openLevel(1);
    ui().GameEnd(2);
    // One second is inside the wait. The load must drop the pending panel, or it would open during
    // the three seconds that follow. The 50 coins were stored before the load and survive it.
    runSeconds(1);
    engine.loadScene("main");
    runSeconds(3);
    EXPECT_FALSE(at("@uiManager.LevelfailedPanel").activeSelf());
    EXPECT_EQ(setting("coins"), 50);
}

// Only the first outcome of a level is paid and shown.
TEST_F(GameEndTest, FirstOutcomeStands) {
    struct Case {
        const char* name;
        int level;
        // Each step gets the running test as its argument, so the lambdas need no capture.
        std::function<void(GameEndTest&)> first, second;
        int coins, unlocked;
        const char *shown, *hidden;
    };
    // Must outlast level 4's time limit, so that the clock itself ends the level.
    auto timeRunsOut = [](GameEndTest& t) { t.runSeconds(151); };
    auto lastObjective = [](GameEndTest& t) { t.manager().LevelObjectiveCompleted(); };
    auto heroDies = [](GameEndTest& t) {
        // Far more than the hero's health, so a single blow is fatal.
        t.manager().player->getComponent<HealthComponent>()->TakeDamage(10000);
    };
    // One reported death meets level 1's goal, and the count needs no enemy object.
    auto lastEnemy = [](GameEndTest& t) { t.manager().EnemyDied(nullptr); };
    const Case cases[] = {
        {"time out, then the visit", 4, timeRunsOut, lastObjective, 50, 4,
         "@uiManager.LevelfailedPanel", "@uiManager.levelCompletePanel"},
        {"goal, then the hero dies", 1, lastEnemy, heroDies, 300, 2,
         "@uiManager.levelCompletePanel", "@uiManager.LevelfailedPanel"},
        {"hero dies, then the goal", 1, heroDies, lastEnemy, 50, 1, "@uiManager.LevelfailedPanel",
         "@uiManager.levelCompletePanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setInt("coins", 0);
        // Seeding with the level itself makes a win visible: level 1 goes to 2 after a win and
        // stays at 1 after a loss.
        settings().setInt("levelsUnlocked", c.level);
        openLevel(c.level);
        manager().enableLevelObjects();
        c.first(*this);
        c.second(*this);
        // Long enough for both waits, so a second panel would be caught if the later outcome had
        // started one.
        runSeconds(3);
        EXPECT_EQ(setting("coins"), c.coins);
        EXPECT_EQ(setting("levelsUnlocked"), c.unlocked);
        EXPECT_TRUE(at(c.shown).activeSelf());
        EXPECT_FALSE(at(c.hidden).activeSelf());
    }
}

// Only 1 and 2 are outcomes; anything else stops the clock but leaves the level to end later.
TEST_F(GameEndTest, OtherOutcomeStopsTheLevelButPaysNothingAndEndsNothing) {
    for (int outcome : {3, 0, -1, INT_MAX}) {
        SCOPED_TRACE("outcome " + std::to_string(outcome));
        settings().setInt("coins", 0);
        settings().setInt("levelsUnlocked", 2);
        openLevel(2);
        manager().enableLevelObjects();
        ui().GameEnd(outcome);
        runSeconds(3);
        EXPECT_EQ(setting("coins"), 0);
        EXPECT_TRUE(timer::gameOver);
        EXPECT_FALSE(at("BGSound").activeSelf());
        EXPECT_FALSE(at("@uiManager.levelCompletePanel").activeSelf());
        EXPECT_FALSE(at("@uiManager.LevelfailedPanel").activeSelf());
        EXPECT_FALSE(ui().levelEnded());

        // A real outcome must still pay in full after the ignored one: 0 coins become 300 and
        // level 3 is unlocked.
        ui().GameEnd(1);
        runSeconds(2.1f);
        EXPECT_EQ(setting("coins"), 300);
        EXPECT_EQ(setting("levelsUnlocked"), 3);
        EXPECT_TRUE(at("@uiManager.levelCompletePanel").activeSelf());
    }
}

}  // namespace
}  // namespace gc::test
