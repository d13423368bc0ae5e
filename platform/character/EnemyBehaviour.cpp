#include "platform/character/EnemyBehaviour.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/character/FighterFigure.h"
#include "platform/character/HealthComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
constexpr float kReachSlack = 0.4f;  // metres
// A hit on its way lunges this much further: the hero's blows, knocking it back, don't call
// it off; only a step away does.
constexpr float kLunge = 0.5f;
// Feet further apart than this in height are out of reach however near seen from above: a hero
// on a ledge, or down in the street below its roof.
constexpr float kReachHeight = 2.0f;
}  // namespace

EnemyBehaviour::EnemyBehaviour()
    : ownPlacement_([this] { wake(); }), heroPlacement_([this] { heroMoved(); }) {}

void EnemyBehaviour::onFirstFrame() {
    if (!hero.value().get())
        if (SceneObject* found = Engine::current().findWithTag("Player"))
            hero = Ref<SceneObject>(found);
    // A blow may come from beyond its sight.
    if (HealthComponent* health = ownHealth_.of(object()))
        health->onDamage.listen([self = Ref<EnemyBehaviour>(this)] {
            if (self)
                self->wake();
        });
}

void EnemyBehaviour::onPhysicsStep() {
    if (dead()) {
        rest();
        return;
    }
    const HealthComponent* health = ownHealth_.of(object());
    if (health && health->health() <= 0) {
        die();
        return;
    }
    // Idle with the hero out of sight, it only writes its body's velocity, and a still body has
    // none to write. The watching goes on until the next step it is awake for: it is woken from
    // inside a move.
    if (SceneObject* away = reactToHero(); away && bodyStill()) {
        ownPlacement_.watch(object().transform());
        heroPlacement_.watch(away->transform());
        rest();
    } else {
        stopWatching();
    }
}

void EnemyBehaviour::onDisable() {
    stopWatching();
}

void EnemyBehaviour::stopWatching() {
    ownPlacement_.stop();
    heroPlacement_.stop();
}

void EnemyBehaviour::heroMoved() {
    const Transform* seen = heroPlacement_.watching();
    if (!resting() || !seen)
        return;
    glm::vec3 toHero = seen->position() - object().transform().position();
    toHero.y = 0;
    if (glm::length(toHero) <= sightRange)
        wake();
}

// A sleeping body holds no speed, a kinematic one takes none.
bool EnemyBehaviour::bodyStill() {
    const RigidBody* body = body_.of(object());
    return !body || body->isKinematic() || body->sleeping();
}

SceneObject* EnemyBehaviour::reactToHero() {
    RigidBody* body = body_.of(object());
    SceneObject* target = hero.value().get();
    const HealthComponent* heroHealth = target ? heroHealth_.of(*target) : nullptr;
    glm::vec3 toHero(0.0f);
    float distance = 0;
    const bool heroThere =
        target && target->activeInHierarchy() && !(heroHealth && heroHealth->health() <= 0);
    float rise = 0;
    if (heroThere) {
        toHero = target->transform().position() - object().transform().position();
        rise = std::abs(toHero.y);
        toHero.y = 0;
        distance = glm::length(toHero);
    }
    const EnemyState was = state;
    // Once in reach it keeps hitting until the hero gets clearly away, so that hovering at the
    // edge of its reach doesn't restart the wait before the first hit at every step.
    const float reach = was != EnemyState::Attack ? attackReach
                        : windingUp               ? attackReach + kReachSlack + kLunge
                                                  : attackReach + kReachSlack;
    const bool beyondSight = heroThere && distance > sightRange;
    EnemyState now = EnemyState::Attack;
    if (!heroThere || beyondSight)
        now = EnemyState::Idle;
    else if (distance > reach || rise > kReachHeight)
        now = EnemyState::Chase;
    state = now;

    glm::vec3 velocity(0.0f);
    // Between its hits it closes in again on a hero that backed off or knocked it back; a hit
    // on its way plants its feet, so that stepping away from it works.
    const bool closingIn = now == EnemyState::Attack && !windingUp && distance > attackReach;
    if ((now == EnemyState::Chase || closingIn) && distance > 1e-3f)
        velocity = toHero / distance * moveSpeed;
    const FighterFigure* figure = figure_.of(object());
    // Knocked back by a blow, it goes where the blow sends it for a moment.
    if (body && !body->isKinematic() && !(figure && figure->staggered())) {
        velocity.y = body->velocity().y;
        body->setVelocity(velocity);
    }
    if (now != EnemyState::Idle && distance > 1e-3f) {
        Transform& t = object().transform();
        const float heading = glm::degrees(std::atan2(toHero.x, toHero.z));
        const float delta = std::fmod(heading - t.eulerAngles().y + 540.0f, 360.0f) - 180.0f;
        const float step = turnSpeed * Time::kPhysicsStep;
        t.setEulerAngles({0, t.eulerAngles().y + std::clamp(delta, -step, step), 0});
    }

    if (now == EnemyState::Attack) {
        if (was != EnemyState::Attack)
            nextAttack_ = std::max(nextAttack_, Time::time() + firstAttackDelay);
        attack(*target, distance);
    } else if (windingUp) {
        stopWindUp();
    }
    return beyondSight ? target : nullptr;
}

void EnemyBehaviour::attack(SceneObject& target, float distance) {
    const double now = Time::time();
    if (!windingUp && now >= nextAttack_) {
        windingUp = true;
        strikeAt_ = now + windUpTime;
        if (auto* figure = figure_.of(object()))
            figure->windUp(windUpTime);
    }
    if (!windingUp || now < strikeAt_)
        return;
    windingUp = false;
    nextAttack_ = now + attackCooldown;
    if (auto* figure = figure_.of(object()))
        figure->lunge();
    if (distance > attackReach + kReachSlack + kLunge) {
        ++attacksMissed;
        return;
    }
    ++attacksLanded;
    if (auto* struck = heroFigure_.of(target))
        struck->takeBlow(object().transform().position());
    if (HealthComponent* h = heroHealth_.of(target))
        h->TakeDamage(static_cast<float>(attackDamage));
}

// Out of reach before it landed: the hit is called off, and shows so.
void EnemyBehaviour::stopWindUp() {
    windingUp = false;
    ++attacksMissed;
    if (auto* figure = figure_.of(object()))
        figure->cancelWindUp();
}

void EnemyBehaviour::die() {
    state = EnemyState::Dead;
    windingUp = false;
    if (auto* figure = figure_.of(object())) {
        figure->fallDown();
        // Lying flat, it has nothing standing upright for the hero to bump into.
        for (const auto& c : object().components())
            if (auto* solid = dynamic_cast<Collider*>(c.get()); solid && !solid->isTrigger)
                solid->setEnabled(false);
    }
    // Dead, no move concerns it.
    stopWatching();
    // Where it fell it stays: no chasing, no sliding, nothing pushes it on.
    if (RigidBody* body = object().getComponent<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setKinematic(true);
    }
    if (fadesWhenDead)
        startSequence(fadeAway());
}

Sequence EnemyBehaviour::fadeAway() {
    co_await waitSeconds(fadeDelay);
    object().setActive(false);
}

namespace {
constexpr std::array<std::pair<const char*, EnemyState>, 4> kEnemyStateNames{{
    {"idle", EnemyState::Idle},
    {"chase", EnemyState::Chase},
    {"attack", EnemyState::Attack},
    {"dead", EnemyState::Dead},
}};
}  // namespace

template <>
struct FieldCodec<EnemyState> : NamedEnumCodec<EnemyState, kEnemyStateNames> {
    static constexpr const char* name = "\"idle\", \"chase\", \"attack\" or \"dead\"";
};

void EnemyBehaviour::describe(ComponentRegistry& registry) {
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
}

}  // namespace gc
