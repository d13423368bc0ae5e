/*
 * Checks that an enemy's bar is scaled along x by the share of health left, with its other two
 * axes untouched. The fixture hangs the bar under an enemy at 200 of 200 and runs a frame; the
 * tests then change the health and call EnemyHit, which is what redraws the bar.
 */
#include <gtest/gtest.h>

#include "level/enemyHealthBar.h"
#include "platform/character/HealthComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gc::test {
namespace {

class EnemyHealthBarTest : public ::testing::Test {
  protected:
    EnemyHealthBarTest() {
        Time::reset();
        health.maxHealth = 200;
        health.currentHealth = 200;
        bar.transform().setLocalScale({1, 0.2f, 0.5f});
        // Linked before the first frame: by the time a test starts, the bar must have taken its
        // maximum of 200 from this enemy.
        healthBar.enemy = &enemy;
        engine.frame(1.0f / 60);
    }

    Engine engine;
    SceneObject& enemy = engine.createObject("Enemy");
    HealthComponent& health = enemy.addComponent<HealthComponent>();
    SceneObject& bar = enemy.createChild("Bar");
    enemyHealthBar& healthBar = bar.addComponent<enemyHealthBar>();
};

TEST_F(EnemyHealthBarTest, BarFollowsHealthAndShowsNoSliverUnderATenth) {
    // Width is health over 200, so 110 gives 0.55. At 22 the share is 0.11 and still shows; at 20
    // it is exactly a tenth and already counts as empty.
    const std::pair<float, float> cases[] = {
        {200, 1}, {110, 0.55f}, {22, 0.11f}, {20, 0}, {9, 0}, {0, 0},
    };
    EXPECT_FLOAT_EQ(healthBar.enemyMaxHealth, 200);
    for (const auto& [current, width] : cases) {
        SCOPED_TRACE(current);
        health.currentHealth = current;
        healthBar.EnemyHit();
        EXPECT_NEAR(bar.transform().localScale().x, width, 1e-5f);
        EXPECT_FLOAT_EQ(bar.transform().localScale().y, 0.2f);
        EXPECT_FLOAT_EQ(bar.transform().localScale().z, 0.5f);
    }
}

TEST_F(EnemyHealthBarTest, EmptyingKeepsTheBarsHeightAndDepth) {
    healthBar.emptyHealthBar();
    EXPECT_EQ(bar.transform().localScale(), glm::vec3(0, 0.2f, 0.5f));
}

TEST_F(EnemyHealthBarTest, AnEnemyWithoutHealthLeavesTheBarAsItIs) {
    // Set before the second bar is made, so that its first frame meets a maximum of zero; the
    // fixture's own bar took 200 earlier.
    health.maxHealth = 0;
    SceneObject& other = engine.createObject("Bar2");
    other.transform().setLocalScale({1, 1, 1});
    auto& broken = other.addComponent<enemyHealthBar>();
    broken.enemy = &enemy;
    engine.frame(1.0f / 60);
    broken.EnemyHit();  // would divide by a maximum of zero
    EXPECT_EQ(other.transform().localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace gc::test
