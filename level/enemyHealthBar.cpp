/*
 * Scales its own object in x to the enemy's health divided by the maximum taken on the first
 * frame; until then both calls leave the bar alone.
 */
#include "level/enemyHealthBar.h"

#include "platform/character/HealthComponent.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Below a tenth the bar is shown empty rather than as a sliver.
constexpr float kSliver = 0.1f;
}  // namespace

void enemyHealthBar::onFirstFrame() {
    trs = &object().transform();
    if (enemy)
        if (auto* health = enemy->getComponent<HealthComponent>())
            enemyMaxHealth = static_cast<float>(health->maxHealth);
}

// A maximum still at 0, as when the enemy has no HealthComponent, returns early and avoids a
// division by zero.
void enemyHealthBar::EnemyHit() {
    if (!trs || !enemy || enemyMaxHealth <= 0)
        return;
    auto* health = enemy->getComponent<HealthComponent>();
    if (!health)
        return;
    glm::vec3 scale = trs->localScale();
    scale.x = health->health() / enemyMaxHealth;
    // With a maximum of 200, 30 left gives 0.15 and shows, while 15 gives 0.075 and becomes 0.
    if (scale.x <= kSliver)
        scale.x = 0;
    trs->setLocalScale(scale);
}

void enemyHealthBar::emptyHealthBar() {
    if (!trs)
        return;
    glm::vec3 scale = trs->localScale();
    scale.x = 0;
    trs->setLocalScale(scale);
}

void enemyHealthBar::describe(ComponentRegistry& registry) {
    registry.describe<enemyHealthBar>("enemyHealthBar")
        .field("enemy", &enemyHealthBar::enemy)
        .state("enemyMaxHealth", &enemyHealthBar::enemyMaxHealth)
        .operation("EnemyHit", &enemyHealthBar::EnemyHit)
        .operation("emptyHealthBar", &enemyHealthBar::emptyHealthBar);
}

}  // namespace gc
