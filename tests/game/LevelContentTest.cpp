#include <filesystem>
#include "MainSceneFixture.h"
#include "level/LevelTable.h"
#include "level/enemyHealthBar.h"

#include "platform/character/HealthComponent.h"
#include "platform/media/AudioSource.h"
#include "platform/minimap/MapMarker.h"
#include "platform/scene/Event.h"

namespace gc::test {
namespace {

class LevelContent : public MainSceneFixture {};

bool deathReportsToManager(const HealthComponent& h, const SceneObject& enemy) {
    for (const Binding& b : h.onDeath.bindings()) {
        const auto* arg = std::get_if<Ref<SceneObject>>(&b.arg);
        if (b.operation && b.operation->name == "EnemyDied" && arg && arg->get() == &enemy &&
            b.target && b.target->getComponent<gameMgr>())
            return true;
    }
    return false;
}

bool damageShrinksItsBar(const HealthComponent& h, const SceneObject& enemy) {
    for (const Binding& b : h.onDamage.bindings()) {
        if (!b.operation || b.operation->name != "EnemyHit" || !b.target)
            continue;
        const auto* bar = b.target->getComponent<enemyHealthBar>();
        if (bar && bar->enemy.get() == &enemy)
            return true;
    }
    return false;
}

// Each level's objects must make its goal reachable; an enemy whose death isn't
// reported, or a missing checkpoint, leaves a level that can't be won.
TEST_F(LevelContent, EveryLevelHoldsWhatItsGoalNeeds) {
    openLevel(1);
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelRow row = *LevelTable::row(level);
        const auto& objects = manager().levelObjects(level);
        ASSERT_FALSE(objects.empty());
        int enemies = 0, checkpoints = 0, visits = 0;
        for (const auto& o : objects) {
            ASSERT_TRUE(o);
            EXPECT_FALSE(o->activeSelf()) << o->path() << " must wait for the level to start";
            if (auto* h = o->getComponent<HealthComponent>()) {
                EXPECT_TRUE(deathReportsToManager(*h, *o)) << o->path();
                EXPECT_NE(o->getComponent<MapMarker>(), nullptr) << o->path();
                EXPECT_TRUE(damageShrinksItsBar(*h, *o)) << o->path();
                ++enemies;
            }
            checkpoints += o->tag() == "checkpoint";
            visits += o->tag() == "visit";
        }
        if (row.goal == LevelRow::Goal::EnemiesDefeated) {
            EXPECT_GE(enemies, row.goalValue);
        } else if (std::string(row.barCaption) == "Checkpoints") {
            EXPECT_EQ(checkpoints, row.goalValue);
        } else {
            EXPECT_EQ(visits, row.goalValue);
        }
    }
}

TEST_F(LevelContent, HeroEventsAreBoundToTheManager) {
    openLevel(1);
    auto* hero = manager().player.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    auto* health = hero->getComponent<HealthComponent>();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(health->onDeath.bindings().size(), 1u);
    EXPECT_EQ(health->onDeath.bindings()[0].operation->name, "HeroDied");
    // The manager hears each blow first; the hurt sound comes after it.
    ASSERT_EQ(health->onDamage.bindings().size(), 2u);
    EXPECT_EQ(health->onDamage.bindings()[0].operation->name, "playerHit");
    EXPECT_EQ(health->onDamage.bindings()[1].target.get(), &at("HurtSound"));
}

TEST_F(LevelContent, EverySoundTheSceneNamesIsShipped) {
    openLevel(1);
    std::vector<std::string> names = {ui().LevelCompleteSound.name(), ui().LevelFailedSound.name()};
    engine.forEachObject([&](SceneObject& o) {
        if (auto* source = o.getComponent<AudioSource>(); source && !source->clip.empty())
            names.push_back(source->clip.name());
        return true;
    });
    EXPECT_GE(names.size(), 4u);
    for (const auto& name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(GC_CONTENT_DIR) / name))
            << name;
}

// Nothing may count before the player moves: a vehicle parked in a checkpoint, or the
// hero starting on an objective, would hand out objectives for free.
TEST_F(LevelContent, NoObjectiveIsReachedWhileStandingStill) {
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        openLevel(level);
        manager().enableLevelObjects();
        runSeconds(4);  // past the parked vehicles' settling
        EXPECT_EQ(manager().objectiveCompleted, 0);
        EXPECT_FALSE(ui().levelEnded());
    }
}

}  // namespace
}  // namespace gc::test
