/*
 * Checks how the level manager sets up the hero, switches a level on and counts towards its goal.
 * Opening a level leaves its objects inactive; enableLevelObjects turns them on and starts the
 * clock on timed levels. EnemyDied and LevelObjectiveCompleted then feed separate counters, and
 * the one that the level's goal names ends the level through the ui. The remaining tests cover the
 * manager's single instance, its lost hero reference and a level number beyond the table.
 */
#include "MainSceneFixture.h"
#include "level/LevelTable.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/MeleeManager.h"
#include "platform/minimap/MapMarker.h"

namespace gc::test {
namespace {

class GameMgrTest : public MainSceneFixture {};

TEST_F(GameMgrTest, HeroStartsWithSavedOrDefaultAttributes) {
    struct Case {
        int health, attack;  // 0: never stored
        const char *current, *total;
        int damage;
    };
    // The row of zeros has to come first: it relies on nothing being stored, and the values that
    // the second row stores would stay for later rows.
    const Case cases[] = {{0, 0, "200", "200", 10}, {350, 50, "350", "350", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        if (c.health)
            settings().setInt("playerHealth", c.health);
        if (c.attack)
            settings().setInt("playerAttack", c.attack);
        openLevel(1);
        SceneObject& hero = *manager().player;
        EXPECT_EQ(hero.getComponent<HealthComponent>()->maxHealth, std::stoi(c.total));
        EXPECT_EQ(hero.getComponent<MeleeManager>()->defaultDamage.damage, c.damage);
        EXPECT_EQ(text("@gameMgr.Player_CurrentHealth_text"), c.current);
        EXPECT_EQ(text("@gameMgr.Player_TotalHealth_text"), c.total);
    }
}

TEST_F(GameMgrTest, DamageShowsFractionalHealth) {
    openLevel(1);
    // The hero has the default 200 health here, so 12.5 damage leaves 187.5, and the label must
    // keep the fraction.
    manager().player->getComponent<HealthComponent>()->TakeDamage(12.5f);
    EXPECT_EQ(text("@gameMgr.Player_CurrentHealth_text"), "187.5");
}

TEST_F(GameMgrTest, NothingOfTheLevelRunsBeforeItsObjectsAreEnabled) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        openLevel(level);
        // A second of play shows that the objects and the clock do not start by themselves later
        // on.
        runSeconds(1);
        // A caption in the table marks a level with a clock and an objectives bar; a null one
        // means neither is shown.
        const bool timed = LevelTable::row(level)->barCaption != nullptr;
        for (const auto& o : manager().levelObjects(level))
            EXPECT_FALSE(o->activeSelf());
        EXPECT_FALSE(timer::enableTime);

        manager().enableLevelObjects();
        for (const auto& o : manager().levelObjects(level))
            EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(manager().objectives_bar->activeSelf(), timed);
        EXPECT_EQ(manager().time_bar->activeSelf(), timed);
        EXPECT_EQ(timer::enableTime, timed);
        if (timed) {
            const LevelRow row = *LevelTable::row(level);
            EXPECT_EQ(text("@gameMgr.objectives_bar_text"), row.barCaption);
            EXPECT_EQ(text("@gameMgr.objectives_bar_completed_text"), "0");
            EXPECT_EQ(text("@gameMgr.objectives_bar_total_text"), row.barTotal);
        }
    }
}

TEST_F(GameMgrTest, GoalCountsOnlyItsOwnCounterAndOnlyAtEquality) {
    struct Case {
        int level;
        int enemies, objectives;  // reached in that order
        bool completed;
    };
    // Level 2 needs ten objectives, so nine fall short. Level 1 is won by its first death and
    // stays won after two more. On level 5 twenty deaths count for nothing, and 14 of its 15
    // checkpoints are not enough.
    const Case cases[] = {
        {4, 0, 1, true},  // the first visit wins
        {2, 0, 9, false},   {2, 0, 10, true},
        {9, 0, 4, false},                     // objectives count for nothing on a fight level
        {9, 4, 0, true},    {1, 3, 0, true},  // later enemies don't undo the win
        {5, 20, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        openLevel(c.level);
        manager().enableLevelObjects();
        for (int i = 0; i < c.enemies; ++i)
            manager().EnemyDied(nullptr);
        for (int i = 0; i < c.objectives; ++i)
            manager().LevelObjectiveCompleted();
        EXPECT_EQ(ui().levelEnded(), c.completed);
        if (c.objectives > 0) {  // written on every level, shown only on timed ones
            EXPECT_EQ(text("@gameMgr.objectives_bar_completed_text"), std::to_string(c.objectives));
        }
        EXPECT_EQ(setting("coins"), c.completed ? 300 : 0);
        // Settings outlast openLevel, so without this a second winning row would read 600 coins
        // rather than 300.
        settings().setInt("coins", 0);
        settings().setInt("levelsUnlocked", 1);
    }
}

TEST_F(GameMgrTest, ObjectiveBeyondTheGoalOnlyMovesTheCount) {
    openLevel(2);
    manager().enableLevelObjects();
    // The tenth objective wins the level. The eleventh still moves the text to 11 but must not pay
    // again, which would make 600.
    for (int i = 0; i < 11; ++i)
        manager().LevelObjectiveCompleted();
    EXPECT_EQ(text("@gameMgr.objectives_bar_completed_text"), "11");
    EXPECT_EQ(setting("coins"), 300);
}

TEST_F(GameMgrTest, WinningEnemyEndsTheLevelThenLosesItsMarkings) {
    openLevel(1);
    manager().enableLevelObjects();
    SceneObject& enemy = at("@gameMgr.level_1_Objects[0]");
    // Real damage runs the whole chain from the health component's death event to the manager,
    // unlike the tests that call EnemyDied with null. The marker, skull and bar must go even
    // though this death also ends the level.
    enemy.getComponent<HealthComponent>()->TakeDamage(1000);
    EXPECT_TRUE(ui().levelEnded());
    EXPECT_FALSE(enemy.getComponent<MapMarker>()->isActive);
    EXPECT_FALSE(at("@gameMgr.level_1_Objects[0]/SkullIcon").activeSelf());
    EXPECT_FALSE(at("@gameMgr.level_1_Objects[0]/HealthBar/Foreground").activeSelf());
    EXPECT_FALSE(at("@gameMgr.level_1_Objects[0]/HealthBar/Background").activeSelf());
}

TEST_F(GameMgrTest, SecondManagerRemovesItselfAndAReloadedSceneTakesOver) {
    openLevel(3);
    // Kept only to compare identity while the first scene is loaded; the reload further down
    // replaces that manager.
    gameMgr* first = gameMgr::gm.get();
    SceneObject& extra = engine.createObject("ExtraManager");
    extra.addComponent<gameMgr>();
    // The extra manager removes itself by the end of this frame, leaving gm on the first one.
    engine.frame(kFrame);
    EXPECT_EQ(gameMgr::gm.get(), first);
    EXPECT_FALSE(ObjectLookup::find("ExtraManager"));

    // Set before the load, because the new scene's manager takes its selected level from here.
    levelSelection::loadedLevelno = 4;
    engine.loadScene("main");
    engine.frame(kFrame);
    ASSERT_TRUE(gameMgr::gm);
    EXPECT_NE(&gameMgr::gm->object(), nullptr);
    EXPECT_EQ(gameMgr::selectedLevel, 4);
    EXPECT_EQ(gameMgr::gm->enemiesToDie, 0);
}

TEST_F(GameMgrTest, LostHeroIsFoundAgainByTag) {
    openLevel(1);
    // Clears only the manager's reference; the hero is still in the scene, so the next frame can
    // find it.
    manager().player = nullptr;
    engine.frame(kFrame);
    ASSERT_TRUE(manager().player);
    EXPECT_EQ(manager().player->name(), "Hero");
}

TEST_F(GameMgrTest, LevelOutsideTheTableDoesNothing) {
    openLevel(11);
    manager().enableLevelObjects();
    // Thirty reports of each kind pass the largest goal in the table, 23 checkpoints, so a goal
    // borrowed from another level would be hit on the way.
    for (int i = 0; i < 30; ++i) {
        manager().LevelObjectiveCompleted();
        manager().EnemyDied(nullptr);
    }
    EXPECT_FALSE(ui().levelEnded());
    EXPECT_FALSE(timer::enableTime);
}

}  // namespace
}  // namespace gc::test
