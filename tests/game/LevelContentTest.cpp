/*
 * Checks the shipped main scene against the level table, so that a level edited in the scene can
 * still be won and still matches its text. Most tests open level 1 and inspect the objects of all
 * ten levels, which sit together in one scene and stay inactive until started. They compare tags,
 * components, event bindings and positions with the table, the captions and the city's geometry.
 * The last test is different: it opens and runs each level in turn to see that nothing counts by
 * itself.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "CityExtents.h"
#include "MainSceneFixture.h"
#include "level/LevelStart.h"
#include "level/LevelTable.h"
#include "level/enemyHealthBar.h"
#include "level/textAnimate.h"
#include "platform/character/EnemyBehaviour.h"

#include "platform/character/HealthComponent.h"
#include "platform/media/AudioSource.h"
#include "platform/minimap/MapMarker.h"
#include "platform/scene/Event.h"

namespace gc::test {
namespace {

class LevelContent : public MainSceneFixture {
  protected:
    // Searches the whole scene for the start that carries this level number. If there were two,
    // the last one visited would be returned; with none the result is null, which callers assert
    // on before use. The pointer belongs to the scene and is good only until the next load.
    const LevelStart* startOf(int level) {
        const LevelStart* found = nullptr;
        engine.forEachObject([&](SceneObject& o) {
            if (auto* s = o.getComponent<LevelStart>(); s && s->level == level)
                found = s;
            return true;
        });
        return found;
    }
    // A level's list also holds checkpoints, visits and tutorial spots; having a HealthComponent
    // is what makes an object an enemy here. The pointers don't own anything.
    std::vector<SceneObject*> enemiesOf(int level) {
        std::vector<SceneObject*> enemies;
        for (const auto& o : manager().levelObjects(level))
            if (o->getComponent<HealthComponent>())
                enemies.push_back(o.get());
        return enemies;
    }
};

// Parks and squares both sit under City/Parks and are told apart by the start of their names.
enum class Ground { Street, Park, Square, Roof };

// Where each level's story is: what its caption names, what it starts on, and what it holds.
struct LevelPlace {
    int level;
    int enemies, checkpoints, visits;
    const char* captionSays;
    Ground startsOn;
};
// In each row just one of the three counts is above zero, and it must equal the goal value in the
// level table. The caption text is only a part of the full caption, so the rest can be reworded
// freely.
const LevelPlace kPlaces[] = {
    {1, 1, 0, 0, "Harbour Park", Ground::Park},
    {2, 0, 10, 0, "south quay", Ground::Street},
    {3, 2, 0, 0, "back alley", Ground::Street},
    {4, 0, 0, 1, "north-west rooftop", Ground::Street},
    {5, 0, 15, 0, "east side", Ground::Street},
    {6, 4, 0, 0, "Market Square", Ground::Square},
    {7, 0, 23, 0, "north side", Ground::Street},
    {8, 6, 0, 0, "rooftop", Ground::Roof},
    {9, 4, 0, 0, "North Square", Ground::Square},
    {10, 10, 0, 0, "West Park", Ground::Park},
};

// True when one binding calls EnemyDied on an object with a gameMgr and passes this very enemy.
// The argument matters: an enemy copied in the scene could still pass the one it was copied from,
// and the manager would then act on the wrong object.
bool deathReportsToManager(const HealthComponent& h, const SceneObject& enemy) {
    for (const Binding& b : h.onDeath.bindings()) {
        // Gives null when the binding's argument is of another kind, so such a binding is passed
        // over.
        const auto* arg = std::get_if<Ref<SceneObject>>(&b.arg);
        if (b.operation && b.operation->name == "EnemyDied" && arg && arg->get() == &enemy &&
            b.target && b.target->getComponent<gameMgr>())
            return true;
    }
    return false;
}

// Follows the link both ways: the damage event must call EnemyHit on an object with a health bar,
// and that bar must point back to the same enemy. A bar wired to a neighbour fails here, though
// its binding looks complete.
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
    // One load is enough, because the scene holds the objects of all levels and this test changes
    // none of them.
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
            // The comparison adds 1 for a match and 0 otherwise.
            checkpoints += o->tag() == "checkpoint";
            visits += o->tag() == "visit";
        }
        if (row.goal == LevelRow::Goal::EnemiesDefeated) {
            // Spare enemies are allowed, since the level is won as soon as the count is reached.
            // Checkpoints and visits below must match exactly, because their number is also the
            // total shown to the player.
            EXPECT_GE(enemies, row.goalValue);
        } else if (std::string(row.barCaption) == "Checkpoints") {
            EXPECT_EQ(checkpoints, row.goalValue);
        } else {
            EXPECT_EQ(visits, row.goalValue);
        }
    }
}

// Each level is played where its caption says: the hero starts there, on open ground or a
// roof and never inside a building, with the level's enemies around, and as many enemies,
// checkpoints and places to visit as the level's goal counts.
TEST_F(LevelContent, EachLevelIsWhereItsCaptionSays) {
    openLevel(1);
    const auto& captions = at("@textAnimate").getComponent<textAnimate>()->objectives_text;
    ASSERT_EQ(captions.size(), 10u);
    // Parts are the box colliders of everything tagged Building, wherever it sits in the scene;
    // grounds keep their names so that parks and squares can be told apart later.
    std::vector<Extent> streets, parts;
    std::vector<std::pair<std::string, Extent>> grounds;
    for (const auto& st : at("City/Streets").children())
        streets.push_back(roadExtent(*st));
    for (const auto& p : at("City/Parks").children())
        grounds.emplace_back(p->name(), meshExtent(*p));
    engine.forEachObject([&](SceneObject& o) {
        if (o.tag() == "Building" && o.getComponent<BoxCollider>())
            parts.push_back(colliderExtent(o));
        return true;
    });
    for (const LevelPlace& row : kPlaces) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelRow goal = *LevelTable::row(row.level);
        int checkpoints = 0, visits = 0;
        for (const auto& o : manager().levelObjects(row.level)) {
            checkpoints += o->tag() == "checkpoint";
            visits += o->tag() == "visit";
        }
        const auto enemies = enemiesOf(row.level);
        EXPECT_EQ(static_cast<int>(enemies.size()), row.enemies);
        EXPECT_EQ(checkpoints, row.checkpoints);
        EXPECT_EQ(visits, row.visits);
        // Fights are counted in enemies, the other levels in checkpoints and visits together, of
        // which one is zero in each row. Level 4, for example, gives 0 + 1.
        const int counted = goal.goal == LevelRow::Goal::EnemiesDefeated
                                ? row.enemies
                                : row.checkpoints + row.visits;
        EXPECT_EQ(counted, goal.goalValue) << "the level table's goal";
        // Levels count from 1 and captions from 0, so level 1 reads captions[0].
        EXPECT_NE(captions[static_cast<std::size_t>(row.level - 1)].find(row.captionSays),
                  std::string::npos)
            << captions[static_cast<std::size_t>(row.level - 1)];

        const LevelStart* start = startOf(row.level);
        ASSERT_NE(start, nullptr);
        // From here to the end of the loop body this name hides the fixture's at(), so scene
        // lookups by path have to come before it.
        const glm::vec3 at = start->heroStart;
        // Applies to roof starts as well: the hero stands on top of a building, not within it.
        for (const Extent& part : parts)
            EXPECT_FALSE(part.holds(at)) << "starts inside a building";
        const auto onGround = [&](const char* kind) {
            return std::any_of(grounds.begin(), grounds.end(), [&](const auto& g) {
                return g.first.starts_with(kind) && g.second.holdsOnTheGround(at);
            });
        };
        switch (row.startsOn) {
            case Ground::Street:
                EXPECT_TRUE(std::any_of(streets.begin(), streets.end(),
                                        [&](const Extent& e) { return e.holdsOnTheGround(at); }));
                break;
            case Ground::Park:
                EXPECT_TRUE(onGround("Park"));
                break;
            case Ground::Square:
                EXPECT_TRUE(onGround("Square"));
                break;
            case Ground::Roof:
                // Being over a building's footprint is not enough; the top of that same part must
                // also be within 0.05 of the hero's feet. This rejects a start that floats above a
                // low roof.
                EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const Extent& e) {
                    return e.holdsOnTheGround(at) && std::abs(e.high.y - at.y) < 0.05f;
                }));
                break;
        }
        // Street, park and square all lie at height 0, while a roof start was measured against its
        // building above.
        if (row.startsOn != Ground::Roof) {
            EXPECT_NEAR(at.y, 0, 0.05f);
        }
        // The fight is where the level starts, on the same ground or roof.
        for (const SceneObject* e : enemies) {
            // Distance is taken on the flat and height apart from it. An enemy down in the street
            // below a rooftop start may be near on the map, but it fails the height check.
            const glm::vec3 p = e->transform().position();
            EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 90) << e->path();
            EXPECT_NEAR(p.y, at.y, 0.5f) << e->path();
        }
    }
}

// The first fight teaches fighting: the combat tutorial's spot lies a few steps ahead of where
// level 1 starts, before its thug.
TEST_F(LevelContent, TheCombatTutorialIsOnTheWayIntoTheFirstFight) {
    openLevel(1);
    const LevelStart* start = startOf(1);
    ASSERT_NE(start, nullptr);
    const SceneObject* spot = nullptr;
    for (const auto& o : manager().levelObjects(1))
        if (o->name() == "CombatTutorial")
            spot = o.get();
    ASSERT_NE(spot, nullptr);
    const auto enemies = enemiesOf(1);
    ASSERT_EQ(enemies.size(), 1u);
    // The heading is in degrees, with 0 looking along +z and 90 along +x: sin and cos of 0 give
    // (0, 0, 1).
    const float heading = glm::radians(start->heading);
    const glm::vec3 ahead(std::sin(heading), 0, std::cos(heading));
    // Signed distance in the direction the hero faces; something behind him comes out negative.
    const auto along = [&](const SceneObject& o) {
        return glm::dot(o.transform().position() - start->heroStart, ahead);
    };
    // What is left of the offset once its forward part is taken away. With the hero facing +z, an
    // offset of (1, 0, 5) is 5 along and 1 aside.
    const auto aside = [&](const SceneObject& o) {
        const glm::vec3 d = o.transform().position() - start->heroStart;
        return glm::length(d - ahead * glm::dot(d, ahead));
    };
    // The lower bound keeps the hero from starting on the spot, and the narrow sideways limit
    // makes a straight walk lead over it.
    EXPECT_GT(along(*spot), 3);
    EXPECT_LT(along(*spot), 15);
    EXPECT_LT(aside(*spot), 2);
    EXPECT_GT(along(*enemies[0]), along(*spot)) << "the thug waits beyond it";
}

// A player who keeps up with the upgrades meets fights that grow: every fight's enemies have
// at least as much health between them, and hit at least as hard, as the fight before; the
// last one has a boss far stronger than the rest.
TEST_F(LevelContent, FightsGrowTougherToALastStand) {
    openLevel(1);
    // Zeros let the first fight pass whatever its numbers; each later one is held to the fight
    // before it, skipping the checkpoint and visit levels between.
    float lastTotal = 0;
    int lastHardest = 0, fights = 0;
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        if (LevelTable::row(level)->goal != LevelRow::Goal::EnemiesDefeated)
            continue;
        SCOPED_TRACE("level " + std::to_string(level));
        ++fights;
        float total = 0;
        int hardest = 0;
        std::vector<int> healths;
        for (SceneObject* e : enemiesOf(level)) {
            const int health = e->getComponent<HealthComponent>()->maxHealth;
            healths.push_back(health);
            total += static_cast<float>(health);
            // The strongest single blow, not the sum, so adding weak enemies does not count as
            // hitting harder.
            hardest = std::max(hardest, e->getComponent<EnemyBehaviour>()->attackDamage);
        }
        EXPECT_GE(total, lastTotal);
        EXPECT_GE(hardest, lastHardest);
        lastTotal = total;
        lastHardest = hardest;
        if (level == LevelTable::kLevels) {
            // Sorted upwards, the boss is last and the strongest of the others is just before it.
            // With 300 health there, the boss needs at least 900.
            std::sort(healths.begin(), healths.end());
            ASSERT_GE(healths.size(), 2u);
            EXPECT_GE(healths.back(), 3 * healths[healths.size() - 2]) << "no boss";
        }
    }
    // Levels 1, 3, 6, 8, 9 and 10. This also fails if a changed goal drops a fight from the
    // comparison.
    EXPECT_EQ(fights, 6);
}

TEST_F(LevelContent, HeroEventsAreBoundToTheManager) {
    openLevel(1);
    auto* hero = manager().player.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    auto* health = hero->getComponent<HealthComponent>();
    ASSERT_NE(health, nullptr);
    // A single binding, so that one death reaches the manager once.
    ASSERT_EQ(health->onDeath.bindings().size(), 1u);
    EXPECT_EQ(health->onDeath.bindings()[0].operation->name, "HeroDied");
    // The manager hears each blow first; the hurt sound comes after it.
    ASSERT_EQ(health->onDamage.bindings().size(), 2u);
    EXPECT_EQ(health->onDamage.bindings()[0].operation->name, "playerHit");
    EXPECT_EQ(health->onDamage.bindings()[1].target.get(), &at("HurtSound"));
}

TEST_F(LevelContent, EverySoundTheSceneNamesIsShipped) {
    openLevel(1);
    // These two are named by fields of the ui itself; the walk below adds the clips set on audio
    // sources.
    std::vector<std::string> names = {ui().LevelCompleteSound.name(), ui().LevelFailedSound.name()};
    engine.forEachObject([&](SceneObject& o) {
        if (auto* source = o.getComponent<AudioSource>(); source && !source->clip.empty())
            names.push_back(source->clip.name());
        return true;
    });
    // Two names are there from the start, so this asks the walk for at least two more and fails if
    // it found none.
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
        // Each level gets a fresh scene, because switching on its objects and letting physics run
        // changes what the next level would find.
        openLevel(level);
        manager().enableLevelObjects();
        runSeconds(4);  // past the parked vehicles' settling
        EXPECT_EQ(manager().objectiveCompleted, 0);
        EXPECT_FALSE(ui().levelEnded());
    }
}

}  // namespace
}  // namespace gc::test
