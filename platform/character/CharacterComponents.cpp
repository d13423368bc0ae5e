/*
 * Registers the health, melee, hero, enemy and fighter figure components with the registry, each
 * under a name, its members listed by name and member pointer. describeCharacterComponents() does
 * it all in one call and keeps nothing itself. The enemy's state is an enum, so a table of words
 * and a codec built on it come first.
 */
#include "platform/character/CharacterComponents.h"

#include <array>
#include <utility>

#include "platform/character/EnemyBehaviour.h"
#include "platform/character/FighterFigure.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/HeroController.h"
#include "platform/character/MeleeManager.h"

namespace gc {

namespace {
// The outer braces are the array's, the inner ones its element list's. A fifth state needs the 4
// raised or it doesn't compile; a list shorter than the number compiles and ends in an entry with
// a null name.
constexpr std::array<std::pair<const char*, EnemyState>, 4> kEnemyStateNames{{
    {"idle", EnemyState::Idle},
    {"chase", EnemyState::Chase},
    {"attack", EnemyState::Attack},
    {"dead", EnemyState::Dead},
}};
}  // namespace

// A specialization must be declared before the first use that would instantiate it, so this stands
// above the function that registers the enemy's state.
template <>
struct FieldCodec<EnemyState> : NamedEnumCodec<EnemyState, kEnemyStateNames> {
    // Written out by hand: a word changed in the table has to be changed here too.
    static constexpr const char* name = "\"idle\", \"chase\", \"attack\" or \"dead\"";
};

void describeCharacterComponents(ComponentRegistry& registry) {
    registry.describe<HealthComponent>("HealthComponent")
        .field("maxHealth", &HealthComponent::maxHealth)
        .field("currentHealth", &HealthComponent::currentHealth)
        .field("onDamage", &HealthComponent::onDamage)
        .field("onDeath", &HealthComponent::onDeath)
        .operation("TakeDamage", &HealthComponent::TakeDamage);
    registry.describe<MeleeManager>("MeleeManager")
        .field("defaultDamage", &MeleeManager::defaultDamage);
    registry.describe<HeroController>("HeroController")
        .field("camera", &HeroController::camera)
        .field("moveSpeed", &HeroController::moveSpeed)
        .field("turnSpeed", &HeroController::turnSpeed)
        .field("jumpSpeed", &HeroController::jumpSpeed)
        .field("groundDistance", &HeroController::groundDistance)
        .field("attackReach", &HeroController::attackReach)
        .field("attackAngle", &HeroController::attackAngle)
        .field("assistAngle", &HeroController::assistAngle)
        .field("attackCooldown", &HeroController::attackCooldown)
        .state("grounded", &HeroController::grounded)
        .state("attacks", &HeroController::attacks)
        .state("hits", &HeroController::hits)
        .operation("Attack", &HeroController::Attack);
    // The reach is where an attack begins, not where it ends: at 1.7 the enemy keeps attacking out
    // to 2.1, and a hit already winding up still lands out to 2.6.
    registry.describe<EnemyBehaviour>("EnemyBehaviour")
        .field("hero", &EnemyBehaviour::hero)
        .field("sightRange", &EnemyBehaviour::sightRange)
        .field("attackReach", &EnemyBehaviour::attackReach)
        .field("moveSpeed", &EnemyBehaviour::moveSpeed)
        .field("turnSpeed", &EnemyBehaviour::turnSpeed)
        .field("attackDamage", &EnemyBehaviour::attackDamage)
        .field("attackCooldown", &EnemyBehaviour::attackCooldown)
        .field("firstAttackDelay", &EnemyBehaviour::firstAttackDelay)
        .field("windUpTime", &EnemyBehaviour::windUpTime)
        .field("fadesWhenDead", &EnemyBehaviour::fadesWhenDead)
        .field("fadeDelay", &EnemyBehaviour::fadeDelay)
        .state("state", &EnemyBehaviour::state)
        .state("windingUp", &EnemyBehaviour::windingUp)
        .state("attacksLanded", &EnemyBehaviour::attacksLanded)
        .state("attacksMissed", &EnemyBehaviour::attacksMissed);
    // With `figure` unset, the angles have nothing to turn, but the colours and the knock-back
    // still work.
    registry.describe<FighterFigure>("FighterFigure")
        .field("figure", &FighterFigure::figure)
        .field("flashColour", &FighterFigure::flashColour)
        .field("flashTime", &FighterFigure::flashTime)
        .field("flinchAngle", &FighterFigure::flinchAngle)
        .field("flinchTime", &FighterFigure::flinchTime)
        .field("knockBack", &FighterFigure::knockBack)
        .field("windUpColour", &FighterFigure::windUpColour)
        .field("windUpAngle", &FighterFigure::windUpAngle)
        .field("lungeAngle", &FighterFigure::lungeAngle)
        .field("lungeTime", &FighterFigure::lungeTime)
        .field("fallTime", &FighterFigure::fallTime)
        .state("blowsTaken", &FighterFigure::blowsTaken)
        .state("fallen", &FighterFigure::fallen);
}

}  // namespace gc
