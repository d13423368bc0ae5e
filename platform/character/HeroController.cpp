#include "platform/character/HeroController.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/character/EnemyBehaviour.h"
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
    float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(delta) <= step)
        return to;
    return from + (delta > 0 ? step : -step);
}

}  // namespace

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
    const SceneObject* view = camera.get();
    if (!view && Camera::active())
        view = &Camera::active()->object();
    const glm::quat facing = view ? view->transform().rotation() : object().transform().rotation();
    glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
    glm::vec3 right = facing * glm::vec3(1, 0, 0);
    ahead.y = right.y = 0;
    // A camera looking straight down still has a right; ahead is what is left of it.
    if (glm::length(ahead) < 1e-3f)
        ahead = glm::vec3(-right.z, 0, right.x);
    const glm::vec3 d = glm::normalize(right) * axes.x + glm::normalize(ahead) * axes.y;
    return glm::length(d) > 1 ? glm::normalize(d) : d;
}

bool HeroController::onGround() const {
    const glm::vec3 feet = object().transform().position();
    const float lift = 0.1f;
    const auto hit =
        PhysicsWorld::current().rayCast(feet + glm::vec3(0, lift, 0), glm::vec3(0, -1, 0),
                                        lift + groundDistance, ~(1 << object().layer()));
    return hit.has_value();
}

void HeroController::onPhysicsStep() {
    RigidBody* body = body_.of(object());
    // The rope flies the hero on a kinematic body; it steers then, not the player.
    if (!body || body->isKinematic() || !body->enabled())
        return;
    grounded = onGround();
    const glm::vec3 wanted = down() ? glm::vec3(0.0f) : wantedDirection() * moveSpeed;
    glm::vec3 v = body->velocity();
    v.x = wanted.x;
    v.z = wanted.z;
    if (jumpWanted_ && grounded)
        v.y = jumpSpeed;
    jumpWanted_ = false;
    body->setVelocity(v);
    if (glm::length(wanted) > 0) {
        Transform& t = object().transform();
        const glm::vec3 e = t.eulerAngles();
        const float heading = glm::degrees(std::atan2(wanted.x, wanted.z));
        t.setEulerAngles({e.x, turnToward(e.y, heading, turnSpeed * Time::kPhysicsStep), e.z});
    }
}

void HeroController::Attack() {
    if (down() || Time::time() < nextAttack_)
        return;
    nextAttack_ = Time::time() + attackCooldown;
    ++attacks;
    const MeleeManager* melee = object().getComponent<MeleeManager>();
    const int damage = melee ? melee->defaultDamage.damage : DamageRecord{}.damage;
    const Transform& me = object().transform();
    glm::vec3 ahead = me.forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 0 ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    HealthComponent* target = nullptr;
    float nearest = attackReach;
    Engine::current().forEachObject([&](SceneObject& o) {
        const EnemyBehaviour* enemy = o.getComponent<EnemyBehaviour>();
        HealthComponent* health = o.getComponent<HealthComponent>();
        if (!enemy || !health || !o.activeInHierarchy() || enemy->dead())
            return true;
        glm::vec3 d = o.transform().position() - me.position();
        d.y = 0;
        const float distance = glm::length(d);
        const bool inFront = distance < 1e-3f ||
                             glm::dot(d / distance, ahead) >= std::cos(glm::radians(attackAngle));
        if (inFront && distance <= nearest) {
            nearest = distance;
            target = health;
        }
        return true;
    });
    if (target) {
        ++hits;
        target->TakeDamage(static_cast<float>(damage));
    }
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
        .field("attackCooldown", &HeroController::attackCooldown)
        .state("grounded", &HeroController::grounded)
        .state("attacks", &HeroController::attacks)
        .state("hits", &HeroController::hits)
        .operation("Attack", &HeroController::Attack);
}

}  // namespace gc
