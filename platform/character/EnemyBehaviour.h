#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WakingField.h"

namespace gc {

class HealthComponent;
class RigidBody;

// Read and written by scene files and scripts as "idle", "chase", "attack" and "dead".
enum class EnemyState { Idle, Chase, Attack, Dead };

// An enemy on its body: idle until the hero comes near, then chases it and, within reach, hits
// it with a cool-down between hits. Its health component raises the damage and death events;
// once dead it stops where it fell, and its body stays, or fades after a while.
//
// Idle with the hero out of sight, or dead, it rests from the steps. Its own move, the hero's
// coming within sight, damage, a new hero, sight range or state, or being enabled again wake it.
class EnemyBehaviour : public Component {
  public:
    EnemyBehaviour();

    WakingField<Ref<SceneObject>> hero{*this, {}};  // the object tagged "Player" when none is set
    WakingField<float> sightRange{*this, 14};
    float attackReach = 1.7f;
    float moveSpeed = 3.5f;
    float turnSpeed = 360;  // degrees a second
    int attackDamage = 10;
    float attackCooldown = 1.2f;
    float firstAttackDelay = 0.5f;  // a moment to react when it first comes within reach
    bool fadesWhenDead = false;
    float fadeDelay = 3;  // seconds after death

    WakingField<EnemyState> state{*this, EnemyState::Idle};
    int attacksLanded = 0;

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
    void stopWatching();

    // Watched while it rests.
    PlacementWatch ownPlacement_;
    PlacementWatch heroPlacement_;

    double nextAttack_ = 0;
    // Asked about at every step.
    ComponentCache<HealthComponent> ownHealth_;
    ComponentCache<RigidBody> body_;
    ComponentCache<HealthComponent> heroHealth_;
};

}  // namespace gc
