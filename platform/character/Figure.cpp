/*
 * Works out what a jointed figure is doing from the fighter it stands for, and poses it to match.
 * Each frame onFrame() measures the fighter's motion, finds lost health and new blows by comparing
 * with the frame before, and has chooseAction() pick one action, kept with its phase and progress
 * in moment_. The pose itself waits until parts() is called, which eases pose_ towards that moment
 * by the time gathered in unposed_. onFirstFrame() takes the starting values, so that the first
 * comparison doesn't show a hit, a blow or a leap that never was.
 */
#include "platform/character/Figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/character/EnemyBehaviour.h"
#include "platform/character/FighterFigure.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/HeroController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Punch and hit count down from their times; a fall counts up in shares of its own.
constexpr float kPunchSeconds = 0.35f, kHitSeconds = 0.3f, kFallSeconds = 0.7f;
// Faster than this over the ground is a jump from one place to another (put back, placed),
// not a run.
constexpr float kTeleportSpeed = 40;

bool standsFor(const SceneObject& o) {
    return o.getComponent<HealthComponent>() || o.getComponent<HeroController>() ||
           o.getComponent<EnemyBehaviour>();
}

}  // namespace

// The parent is the fighter when it has a health, hero or enemy component and this object has
// none; otherwise the figure's own object is.
SceneObject& Figure::fighter() {
    SceneObject& own = object();
    SceneObject* parent = own.parent();
    // What it stands for changes only with its own or its parent's components.
    const std::uint64_t ownVersion = own.componentsVersion();
    const std::uint64_t parentVersion = parent ? parent->componentsVersion() : 0;
    if (fighter_ && parent == fighterParent_ && ownVersion == ownVersion_ &&
        parentVersion == parentVersion_)
        return *fighter_;
    fighterParent_ = parent;
    ownVersion_ = ownVersion;
    parentVersion_ = parentVersion;
    fighter_ = parent && !standsFor(own) && standsFor(*parent) ? parent : &own;
    return *fighter_;
}

int Figure::blowsThrown(SceneObject& f) {
    if (const HeroController* hero = hero_.of(f))
        return hero->attacks;
    if (const EnemyBehaviour* enemy = enemy_.of(f))
        return enemy->attacksLanded + enemy->attacksMissed;
    // With neither component the count stays as it was, so no punch starts.
    return lastBlows_;
}

// True when a FighterFigure on the parent already turns and lifts this object; onFrame() passes
// the opposite on with the moment.
bool Figure::laidDownByFighter(SceneObject& f) {
    const FighterFigure* lays = fighterFigure_.of(f);
    return lays && &f != &object() && lays->figure.get() == &object();
}

void Figure::onFirstFrame() {
    SceneObject& f = fighter();
    lastPosition_ = f.transform().position();
    measured_ = &f.transform();
    measuredAt_ = f.transform().lastWorldChange();
    if (const HealthComponent* health = health_.of(f))
        lastHealth_ = health->health();
    lastBlows_ = blowsThrown(f);
}

float Figure::measureMotion(SceneObject& f, float seconds) {
    // Most fighters stand still: one not moved since stands where it stood.
    const Transform& t = f.transform();
    const std::uint64_t change = t.lastWorldChange();
    // The transform is compared as well as its change number, since another fighter's number could
    // happen to be the same.
    const glm::vec3 position =
        &t == measured_ && change == measuredAt_ ? lastPosition_ : t.position();
    measured_ = &t;
    measuredAt_ = change;
    glm::vec3 velocity = (position - lastPosition_) / seconds;
    lastPosition_ = position;
    // A body's own speed is steadier than steps counted into frames.
    if (const RigidBody* body = body_.of(f); body && body->enabled() && !body->isKinematic())
        velocity = body->velocity();
    float over = glm::length(glm::vec3(velocity.x, 0, velocity.z));
    // Put 3 metres away within a frame of 1/60 second, it would seem to move at 180; it counts as
    // standing instead, and as neither rising nor falling.
    if (over > kTeleportSpeed) {
        over = 0;
        velocity.y = 0;
    }
    // The exponential is worked out again only when the frame time changes. At 1/60 second the
    // speed closes about 15% of its gap each frame, and other frame rates close it at the same
    // pace.
    if (seconds != easedFor_) {
        easedFor_ = seconds;
        eased_ = 1 - std::exp(-seconds * 10);
    }
    groundSpeed += (over - groundSpeed) * eased_;
    return velocity.y;
}

// The order of the checks is the order of importance: defeat beats everything, a stance set from
// outside beats what the fighter does, and the speed over the ground decides only when nothing
// else applies.
FigureAction Figure::chooseAction(SceneObject& f, float vertical) {
    const HealthComponent* health = health_.of(f);
    const EnemyBehaviour* enemy = enemy_.of(f);
    const HeroController* hero = hero_.of(f);
    if ((health && health->health() <= 0) || (enemy && enemy->dead()))
        return FigureAction::Fall;
    switch (stance) {
        case FigureStance::Sitting:
            return FigureAction::Sit;
        case FigureStance::Riding:
            return FigureAction::Ride;
        case FigureStance::Flying:
            return FigureAction::Fly;
        case FigureStance::Moving:
            break;
    }
    // With both flags set, pulling wins.
    if (const Animator* animator = animator_.of(f)) {
        if (animator->getBool("rope_pull_lumo"))
            return FigureAction::Pull;
        if (animator->getBool("rope_fly_lumo"))
            return FigureAction::Rope;
    }
    if (hitLeft_ > 0)
        return FigureAction::Hit;
    if (punchLeft_ > 0)
        return FigureAction::Punch;
    if (enemy && enemy->windingUp)
        return FigureAction::WindUp;
    // The vertical speed passes through 0 at the top of a jump, so a hero goes by its grounded
    // flag; other fighters have only the speed to go by.
    const RigidBody* body = body_.of(f);
    const bool airborne =
        hero ? !hero->grounded && body && !body->isKinematic() : std::abs(vertical) > 2;
    if (airborne)
        return FigureAction::Jump;
    if (enemy && enemy->state.value() == EnemyState::Attack)
        return FigureAction::Guard;
    if (groundSpeed < 0.4f)
        return FigureAction::Idle;
    // An enemy at its default 3.5 walks; from 4 on it runs.
    return groundSpeed < 4 ? FigureAction::Walk : FigureAction::Run;
}

void Figure::onFrame() {
    // With no time passed there is nothing to advance, and measureMotion() divides by it.
    const float seconds = Time::frameTime();
    if (seconds <= 0)
        return;
    SceneObject& f = fighter();
    const float vertical = measureMotion(f, seconds);

    if (const HealthComponent* health = health_.of(f)) {
        // Only a loss that leaves some health is a hit, since at 0 the fall takes over. Healing
        // just moves the value compared with next time.
        if (health->health() < lastHealth_ && health->health() > 0)
            hitLeft_ = kHitSeconds;
        lastHealth_ = health->health();
    }
    const int blows = blowsThrown(f);
    // Several blows within one frame make one punch. The side swaps between 0 and 1, so punches
    // alternate.
    if (blows > lastBlows_) {
        punchLeft_ = kPunchSeconds;
        punchSide_ = 1 - punchSide_;
    }
    lastBlows_ = blows;

    const FigureAction was = action;
    action = chooseAction(f, vertical);
    // The phase here is still the last frame's; it is replaced below, once it has been advanced
    // and wrapped.
    FigureMoment moment{action, phase_, 0, groundSpeed, punchSide_, !laidDownByFighter(f)};
    float ease = 12;
    switch (action) {
        case FigureAction::Walk:
        case FigureAction::Run: {
            // A stride is two steps; it lengthens as the walk becomes a run.
            const float stride = 1.4f + std::clamp((groundSpeed - 2) / 3.5f, 0.0f, 1.0f);
            // One stride is a whole turn of the phase. At a speed of 2 it is 1.4 long and from 5.5
            // on 2.4, so the legs keep up with the ground covered.
            phase_ += kTwoPi * groundSpeed * seconds / stride;
            break;
        }
        case FigureAction::Idle:
            phase_ += 1.7f * seconds;
            break;
        case FigureAction::Pull:
            phase_ += 6 * seconds;
            break;
        case FigureAction::Punch:
            // Runs from 0 to 1: with 0.175 of the 0.35 seconds left it is 0.5. The timers are
            // lowered only at the end of the frame, so a new punch starts at exactly 0.
            moment.progress = 1 - punchLeft_ / kPunchSeconds;
            ease = 30;
            break;
        case FigureAction::Hit:
            moment.progress = 1 - hitLeft_ / kHitSeconds;
            ease = 30;
            break;
        case FigureAction::Fall:
            // The first frame of a fall starts again from 0, so a fighter revived and defeated
            // once more falls anew. It isn't capped here and goes on past 1 while the fighter
            // lies.
            fallen_ = was == FigureAction::Fall ? fallen_ + seconds / kFallSeconds : 0;
            moment.progress = fallen_;
            ease = 30;
            break;
        default:
            break;
    }
    // A frame moves it less than a turn: within the turn it stays, one past it loses a turn,
    // both exactly as fmod would.
    if (phase_ < 0 || phase_ >= 2 * kTwoPi)
        phase_ = std::fmod(phase_, kTwoPi);
    else if (phase_ >= kTwoPi)
        phase_ -= kTwoPi;
    moment.phase = phase_;
    moment_ = moment;
    ease_ = ease;
    unposed_ += seconds;

    punchLeft_ = std::max(0.0f, punchLeft_ - seconds);
    hitLeft_ = std::max(0.0f, hitLeft_ - seconds);
}

// Poses only when asked, so a figure that isn't drawn costs no posing. The time gathered since the
// last call is eased in one go, towards the latest moment only; a second call in the same frame
// finds none left and returns the same pose.
std::vector<FigurePart> Figure::parts() const {
    if (unposed_ > 0) {
        pose_ = pose_.towards(poseFor(moment_), 1 - std::exp(-unposed_ * ease_));
        unposed_ = 0;
    }
    const float amount = std::clamp(tintAmount, 0.0f, 1.0f);
    // Mixes the colour alone; the alpha of both is dropped.
    auto tinted = [&](const glm::vec4& c) {
        return glm::mix(glm::vec3(c), glm::vec3(tint), amount);
    };
    return figureParts(
        pose_, {height, tinted(skin), tinted(hair), tinted(top), tinted(bottom), tinted(shoes)});
}

namespace {
constexpr std::array<std::pair<const char*, FigureStance>, 4> kStanceNames{{
    {"moving", FigureStance::Moving},
    {"sitting", FigureStance::Sitting},
    {"riding", FigureStance::Riding},
    {"flying", FigureStance::Flying},
}};
// The array's size is written out, so a new action needs the 14 raised along with its line.
constexpr std::array<std::pair<const char*, FigureAction>, 14> kActionNames{{
    {"idle", FigureAction::Idle},
    {"walk", FigureAction::Walk},
    {"run", FigureAction::Run},
    {"jump", FigureAction::Jump},
    {"punch", FigureAction::Punch},
    {"guard", FigureAction::Guard},
    {"windup", FigureAction::WindUp},
    {"hit", FigureAction::Hit},
    {"fall", FigureAction::Fall},
    {"rope", FigureAction::Rope},
    {"pull", FigureAction::Pull},
    {"sit", FigureAction::Sit},
    {"ride", FigureAction::Ride},
    {"fly", FigureAction::Fly},
}};
}  // namespace

template <>
struct FieldCodec<FigureStance> : NamedEnumCodec<FigureStance, kStanceNames> {
    static constexpr const char* name = "\"moving\", \"sitting\", \"riding\" or \"flying\"";
};

template <>
struct FieldCodec<FigureAction> : NamedEnumCodec<FigureAction, kActionNames> {
    static constexpr const char* name = "a figure's action";
};

// The tint and its amount aren't listed: FighterFigure sets them while it plays its poses.
void Figure::describe(ComponentRegistry& registry) {
    registry.describe<Figure>("Figure")
        .field("height", &Figure::height)
        .field("skin", &Figure::skin)
        .field("hair", &Figure::hair)
        .field("top", &Figure::top)
        .field("bottom", &Figure::bottom)
        .field("shoes", &Figure::shoes)
        .field("stance", &Figure::stance)
        .state("action", &Figure::action)
        .state("groundSpeed", &Figure::groundSpeed);
}

}  // namespace gc
