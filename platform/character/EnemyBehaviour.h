#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WakingField.h"

namespace gc {

class ComponentRegistry;
class FighterFigure;
class HealthComponent;
class RigidBody;

// Read and written by scene files and scripts as "idle", "chase", "attack" and "dead".
enum class EnemyState { Idle, Chase, Attack, Dead };

// An enemy on its body: idle until the hero comes near, then chases it and, within reach, hits
// it with a cool-down between hits. Each hit winds up first, for `windUpTime`, shown by its
// figure, and lands only if the hero is still within reach: a player who sees it coming can
// step away. Its health component raises the damage and death events; once dead it stops where
// it fell, its figure falls, and its body stays, or fades after a while.
//
// Idle with the hero out of sight, or dead, it rests from the steps. Its own move, the hero's
// coming within sight, damage, a new hero, sight range or state, or being enabled again wake it.
class EnemyBehaviour : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    EnemyBehaviour();

    WakingField<Ref<SceneObject>> hero{*this, {}};  // the object tagged "Player" when none is set
    WakingField<float> sightRange{*this, 14};
    float attackReach = 1.7f;
    float moveSpeed = 3.5f;
    float turnSpeed = 360;  // degrees a second
    int attackDamage = 10;
    float attackCooldown = 1.2f;
    float firstAttackDelay = 0.5f;  // a moment to react when it first comes within reach
    float windUpTime = 0;           // seconds from the start of a hit to its landing
    bool fadesWhenDead = false;
    float fadeDelay = 3;  // seconds after death

    WakingField<EnemyState> state{*this, EnemyState::Idle};
    bool windingUp = false;
    int attacksLanded = 0;
    int attacksMissed = 0;  // wound up, but the hero had stepped away

    bool dead() const { return state.value() == EnemyState::Dead; }

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;

  private:
    void die();
    Sequence fadeAway();
    // The hero, when it is there and beyond sight.
    SceneObject* reactToHero();
    bool bodyStill();
    void heroMoved();
    void attack(SceneObject& target, float distance);
    void stopWindUp();
    void stopWatching();

    // Watched while it rests.
    PlacementWatch ownPlacement_;
    PlacementWatch heroPlacement_;

    double nextAttack_ = 0;
    double strikeAt_ = 0;  // while winding up
    // Asked about at every step.
    ComponentCache<HealthComponent> ownHealth_;
    ComponentCache<RigidBody> body_;
    ComponentCache<HealthComponent> heroHealth_;
    ComponentCache<FighterFigure> figure_;
    ComponentCache<FighterFigure> heroFigure_;
};

}  // namespace gc
