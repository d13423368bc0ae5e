/*
 * Turns the player's input into walking, jumping and punches for a rigid body. onFrame only notes
 * a jump press, and onPhysicsStep takes it up together with the move axes, while a punch is thrown
 * at once within the frame. wantedDirection and nearestEnemyToHit both go through view(), so
 * steering and punch assist follow the same camera. down() stops new presses, walking and Attack,
 * which checks for itself because it is also registered as an operation and need not come from the
 * button.
 */
#include "platform/character/HeroController.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/character/EnemyBehaviour.h"
#include "platform/character/FighterFigure.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

// Turns `from` toward `to` (both headings in degrees) by at most `step`, the short way round.
float turnToward(float from, float to, float step) {
    // Wraps the difference into -180 to 180: from 350 to 10 gives 200 - 180 = 20, and from 10 to
    // 350 gives 880, then 160, then -20. Adding 540 keeps the sum positive for differences above
    // -540, since fmod keeps the sign of its input.
    float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(delta) <= step)
        return to;
    return from + (delta > 0 ? step : -step);
}

}  // namespace

// A hero without a HealthComponent is never down.
bool HeroController::down() {
    const HealthComponent* health = health_.of(object());
    return health && health->health() <= 0;
}

void HeroController::onFrame() {
    // A press while the game stands still is not kept for when it goes on.
    if (down() || Time::frameTime() <= 0)
        return;
    const ActionMap& actions = InputState::current().actions();
    // Presses come once a frame; the physics steps between frames take them up.
    if (actions.pressed(Button::Jump))
        jumpWanted_ = true;
    if (actions.pressed(Button::Attack))
        Attack();
}

glm::vec3 HeroController::wantedDirection() const {
    const ActionMap& actions = InputState::current().actions();
    const glm::vec2 axes(actions.axis(Axis::MoveX), actions.axis(Axis::MoveY));
    if (glm::length(axes) < 1e-3f)
        return glm::vec3(0.0f);
    const SceneObject* seenFrom = view();
    const glm::quat facing =
        seenFrom ? seenFrom->transform().rotation() : object().transform().rotation();
    glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
    glm::vec3 right = facing * glm::vec3(1, 0, 0);
    ahead.y = right.y = 0;
    // A camera looking straight down still has a right; ahead is what is left of it.
    if (glm::length(ahead) < 1e-3f)
        ahead = glm::vec3(-right.z, 0, right.x);
    const glm::vec3 d = glm::normalize(right) * axes.x + glm::normalize(ahead) * axes.y;
    // Both axes full would give a length of about 1.41, so longer vectors are cut to 1; shorter
    // ones stay, and a half-pushed stick walks at half speed.
    return glm::length(d) > 1 ? glm::normalize(d) : d;
}

const SceneObject* HeroController::view() const {
    if (const SceneObject* set = camera.get())
        return set;
    return Camera::active() ? &Camera::active()->object() : nullptr;
}

bool HeroController::onGround() {
    const float lift = 0.1f;
    const glm::vec3 from = object().transform().position() + glm::vec3(0, lift, 0);
    const glm::vec3 down(0, -1, 0);
    // The ray starts a little above the feet, so the lift is added back: by default 0.1 + 0.25 =
    // 0.35 long, reaching 0.25 below the feet.
    const float reach = lift + groundDistance;
    const int mask = ~(1 << object().layer());
    PhysicsWorld& world = PhysicsWorld::current();
    // The last answer stands only while the start, length and mask are the same and the world
    // reports no change along the way. The initial reach of -1 matches no real length, so the
    // first call casts.
    if (groundReach_ == reach && groundWay_.from == from && groundWay_.layerMask == mask &&
        world.unchangedAlong(groundWay_))
        return groundMet_;
    const auto hit = world.rayCast(from, down, reach, mask);
    // The way ends at the hit, as nothing beyond it could alter the answer; the full reach is kept
    // apart in groundReach_ for the comparison above.
    groundWay_ = world.wayOf(from, down, hit ? hit->distance : reach, 0, mask, nullptr);
    groundReach_ = reach;
    groundMet_ = hit.has_value();
    return groundMet_;
}

void HeroController::onPhysicsStep() {
    RigidBody* body = body_.of(object());
    // The rope flies the hero on a kinematic body; it steers then, not the player.
    if (!body || body->isKinematic() || !body->enabled())
        return;
    grounded = onGround();
    const glm::vec3 wanted = down() ? glm::vec3(0.0f) : wantedDirection() * moveSpeed;
    glm::vec3 v = body->velocity();
    // Knocked back by a blow, it goes where the blow sends it for a moment.
    const FighterFigure* figure = figure_.of(object());
    // Only the sideways speed is replaced, so v.y keeps what falling or an earlier jump gave it.
    if (!figure || !figure->staggered()) {
        v.x = wanted.x;
        v.z = wanted.z;
    }
    if (jumpWanted_ && grounded)
        v.y = jumpSpeed;
    // The press is spent even in the air, so it does not set off a jump on landing.
    jumpWanted_ = false;
    body->setVelocity(v);
    if (glm::length(wanted) > 0) {
        Transform& t = object().transform();
        const glm::vec3 e = t.eulerAngles();
        // With x given first, heading 0 faces +z and 90 faces +x.
        const float heading = glm::degrees(std::atan2(wanted.x, wanted.z));
        t.setEulerAngles({e.x, turnToward(e.y, heading, turnSpeed * Time::kPhysicsStep), e.z});
    }
}

void HeroController::Attack() {
    if (down() || Time::time() < nextAttack_)
        return;
    nextAttack_ = Time::time() + attackCooldown;
    // Counted, and onPunch invoked, before a target is sought, so a miss still counts as thrown
    // and starts the cool-down.
    ++attacks;
    onPunch.invoke();
    SceneObject* target = nearestEnemyToHit();
    if (!target)
        return;
    Transform& me = object().transform();
    const glm::vec3 to = target->transform().position() - me.position();
    // An enemy on the very same spot gives no direction, so the heading stays; otherwise the hero
    // turns in one go, not by turnSpeed.
    if (std::fabs(to.x) + std::fabs(to.z) > 1e-3f) {
        const glm::vec3 e = me.eulerAngles();
        me.setEulerAngles({e.x, glm::degrees(std::atan2(to.x, to.z)), e.z});
    }
    ++hits;
    const MeleeManager* melee = object().getComponent<MeleeManager>();
    const int damage = melee ? melee->defaultDamage.damage : DamageRecord{}.damage;
    if (auto* figure = target->getComponent<FighterFigure>())
        figure->takeBlow(me.position());
    if (auto* figure = figure_.of(object()))
        figure->lunge();
    // The health needs no check here because nearestEnemyToHit passes over enemies without it.
    target->getComponent<HealthComponent>()->TakeDamage(static_cast<float>(damage));
}

SceneObject* HeroController::nearestEnemyToHit() const {
    const Transform& me = object().transform();
    auto flat = [](glm::vec3 v, glm::vec3 otherwise) {
        v.y = 0;
        return glm::length(v) > 1e-3f ? glm::normalize(v) : otherwise;
    };
    const glm::vec3 ahead = flat(me.forward(), glm::vec3(0, 0, 1));
    // The view's cone is seen from the view, so it takes what shows near the middle of the
    // screen, wherever the camera stands beside or behind the hero.
    const SceneObject* seenFrom = view();
    const glm::vec3 eye = seenFrom ? seenFrom->transform().position() : me.position();
    const glm::vec3 looking = seenFrom ? flat(seenFrom->transform().forward(), ahead) : ahead;
    // The dot product of two unit vectors is the cosine of the angle between them, so at least cos
    // 60 = 0.5 means within 60 degrees.
    const float punchCone = std::cos(glm::radians(attackAngle));
    const float assistCone = std::cos(glm::radians(assistAngle));
    SceneObject* target = nullptr;
    // Starting at the reach makes this the range limit as well as the best distance so far.
    float nearest = attackReach;
    // The enemies' list, not a walk through the city's thousands of objects: a punch is a tap.
    for (EnemyBehaviour* enemy : Engine::current().componentsOf<EnemyBehaviour>()) {
        SceneObject& o = enemy->object();
        if (!o.activeInHierarchy() || enemy->dead() || !o.getComponent<HealthComponent>())
            continue;
        glm::vec3 d = o.transform().position() - me.position();
        d.y = 0;
        const float distance = glm::length(d);
        const glm::vec3 way = distance > 1e-3f ? d / distance : ahead;
        // Either cone will do, but the distance is measured from the hero in both cases, so the
        // view never lengthens the reach.
        const bool inCone =
            glm::dot(way, ahead) >= punchCone ||
            glm::dot(flat(o.transform().position() - eye, looking), looking) >= assistCone;
        if (inCone && distance <= nearest) {
            nearest = distance;
            target = &o;
        }
    }
    return target;
}

void HeroController::describe(ComponentRegistry& registry) {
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
        .field("onPunch", &HeroController::onPunch)
        .state("grounded", &HeroController::grounded)
        .state("attacks", &HeroController::attacks)
        .state("hits", &HeroController::hits)
        .operation("Attack", &HeroController::Attack);
}

}  // namespace gc
