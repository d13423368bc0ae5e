#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CastWay.h"
#include "platform/scene/Event.h"

namespace gc {

class ComponentRegistry;
class FighterFigure;
class HealthComponent;
class RigidBody;

// The walking hero on its capsule body: moves with the move axes relative to the camera it is
// seen through, turns to where it goes, jumps off the ground, and punches the nearest enemy in
// front within reach for its melee manager's default damage, then waits out a cool-down.
// A punch also finds an enemy within reach that shows near the middle of the view, and turns
// the hero to it: a sidestep turns the hero away from the one it fights, not the player's aim.
// It stands on its own layer: the ground ray skips that layer, so it never finds the hero.
class HeroController : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> camera;       // moves are relative to it; the active camera when none
    float moveSpeed = 6;           // metres a second
    float turnSpeed = 720;         // degrees a second
    float jumpSpeed = 5.5f;        // metres a second, upward
    float groundDistance = 0.25f;  // how far below the feet still counts as standing
    float attackReach = 1.8f;
    float attackAngle = 60;  // degrees either side of ahead
    float assistAngle = 40;  // degrees either side of the view's middle, seen from the view
    float attackCooldown = 0.45f;
    // A punch thrown, landed or not: the scene gives it its cue.
    Event onPunch;

    // Readable state.
    bool grounded = false;
    int attacks = 0;  // punches thrown
    int hits = 0;     // punches that landed

    // A punch, as the attack button throws it; nothing during the cool-down.
    void Attack();

  protected:
    void onFrame() override;
    void onPhysicsStep() override;

  private:
    glm::vec3 wantedDirection() const;
    const SceneObject* view() const;
    SceneObject* nearestEnemyToHit() const;
    bool onGround();
    bool down();  // out of health: it neither moves nor hits

    bool jumpWanted_ = false;
    double nextAttack_ = 0;
    // Asked for at every frame and step.
    ComponentCache<RigidBody> body_;
    ComponentCache<HealthComponent> health_;
    ComponentCache<FighterFigure> figure_;
    // The last look for ground, kept while the hero stands and nothing moves near it.
    CastWay groundWay_;
    float groundReach_ = -1;  // none yet
    bool groundMet_ = false;
};

}  // namespace gc
