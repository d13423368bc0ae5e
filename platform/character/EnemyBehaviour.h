#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class HealthComponent;
class RigidBody;

// Read and written by scene files and scripts as "idle", "chase", "attack" and "dead".
enum class EnemyState { Idle, Chase, Attack, Dead };

// An enemy on its body: idle until the hero comes near, then chases it and, within reach, hits
// it with a cool-down between hits. Its health component raises the damage and death events;
// once dead it stops where it fell, and its body stays, or fades after a while.
//
// Idle with the hero out of sight, or dead, it rests from the steps. Its own move, the hero's
// coming within sight, damage or being enabled again wake it; code that changes its fields
// while it rests (another hero, a longer sight, a new state) calls wake().
class EnemyBehaviour : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    EnemyBehaviour();

    Ref<SceneObject> hero;  // the object tagged "Player" when none is set
    float sightRange = 14;
    float attackReach = 1.7f;
    float moveSpeed = 3.5f;
    float turnSpeed = 360;  // degrees a second
    int attackDamage = 10;
    float attackCooldown = 1.2f;
    float firstAttackDelay = 0.5f;  // a moment to react when it first comes within reach
    bool fadesWhenDead = false;
    float fadeDelay = 3;  // seconds after death

    EnemyState state = EnemyState::Idle;
    int attacksLanded = 0;

    bool dead() const { return state == EnemyState::Dead; }

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;

  private:
    void die();
    Sequence fadeAway();
    bool stillOutOfSight();
    void reactToHero();
    void restOutOfSight(SceneObject& target);
    void heroMoved();

    // Watched while it rests.
    PlacementWatch ownPlacement_;
    PlacementWatch heroPlacement_;

    // Where both stood when the hero was last found beyond sight: until one of them moves or
    // the range changes, an idle enemy knows it stays idle without measuring again.
    struct OutOfSight {
        const SceneObject* hero;
        std::uint64_t ownPlacement;
        std::uint64_t heroPlacement;
        float sightRange;
    };
    std::optional<OutOfSight> outOfSight_;

    double nextAttack_ = 0;
    // Asked about at every step.
    ComponentCache<HealthComponent> ownHealth_;
    ComponentCache<RigidBody> body_;
    ComponentCache<HealthComponent> heroHealth_;
};

}  // namespace gc
