/*
 * Keeps the live sparks in order of birth and ages them by a clock that belongs to the effect.
 * Each frame moves the clock on, drops the expired sparks from the front and then appends new
 * ones; positions are worked out only when particles() is called. play, stop and clear all go
 * through forEach, which applies a change to this effect alone or to all those on its object and
 * below.
 */
#include "platform/media/ParticleEffect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

// Depth first, an object's own effects before its children's.
void collect(const SceneObject& o, std::vector<ParticleEffect*>& out) {
    for (const auto& c : o.components())
        if (auto* effect = dynamic_cast<ParticleEffect*>(c.get()))
            out.push_back(effect);
    for (const auto& child : o.children())
        collect(*child, out);
}

}  // namespace

template <class F>
void ParticleEffect::forEach(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    // The walk starts at this effect's own object, so the effect itself is among those found. The
    // pointers are borrowed and used only within this call.
    std::vector<ParticleEffect*> effects;
    collect(object(), effects);
    for (ParticleEffect* e : effects)
        apply(*e);
}

void ParticleEffect::play(bool withChildren) {
    forEach(withChildren, [](ParticleEffect& e) { e.playing = true; });
}

void ParticleEffect::stop(bool withChildren, bool clearParticles) {
    forEach(withChildren, [clearParticles](ParticleEffect& e) {
        e.playing = false;
        // Drops the part of a particle still due, so a later play starts counting from nothing.
        e.owed_ = 0;
        // Without children, since forEach already visits every effect that is to be cleared.
        if (clearParticles)
            e.clear(false);
    });
}

void ParticleEffect::clear(bool withChildren) {
    forEach(withChildren, [](ParticleEffect& e) {
        e.sparks_.clear();
        e.particleCount = 0;
    });
}

void ParticleEffect::onEnable() {
    if (playOnStart)
        play(false);
}

void ParticleEffect::onDisable() {
    // A hidden effect shows nothing, and starts afresh when shown again.
    stop(false, true);
}

void ParticleEffect::onFrame() {
    // An idle effect's clock stands still, which changes nothing as no spark is left to be aged by
    // it.
    if (!playing && sparks_.empty()) {
        particleCount = 0;
        return;
    }
    const float dt = Time::frameTime();
    clock_ += dt;
    // All age alike, so the oldest are in front and the dead ones are a run from the start.
    auto alive = sparks_.begin();
    while (alive != sparks_.end() && clock_ - alive->born >= lifetime)
        ++alive;
    sparks_.erase(sparks_.begin(), alive);
    if (playing) {
        // Fractions carry over between frames: 20 a second at 60 frames a second adds about 0.33 a
        // frame, so a spark comes about every third frame.
        owed_ += emissionRate * dt;
        while (owed_ >= 1) {
            // Paid off even when emit() finds the effect full, so no backlog bursts out once there
            // is room.
            owed_ -= 1;
            emit();
        }
    }
    particleCount = static_cast<int>(sparks_.size());
}

std::vector<ParticleEffect::Particle> ParticleEffect::particles() const {
    std::vector<Particle> out;
    out.reserve(sparks_.size());
    for (const Spark& s : sparks_) {
        // Subtracted as doubles and only then narrowed, so ages stay exact when the clock has run
        // for long.
        const auto age = static_cast<float>(clock_ - s.born);
        out.push_back({s.origin + s.velocity * age, age});
    }
    return out;
}

void ParticleEffect::emit() {
    // When full, the new spark is dropped and the old ones live on; a limit of zero or less emits
    // none.
    if (static_cast<int>(sparks_.size()) >= maxParticles)
        return;
    // A cheap steady sequence: the same effect sparkles the same way in every run.
    auto next = [this] {
        // The unsigned product wraps by design. The upper 24 bits fit a float exactly and give a
        // value from -0.5 up to, but not including, 0.5.
        spread_ = spread_ * 1664525u + 1013904223u;
        return static_cast<float>(spread_ >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    const glm::vec3 sideways(next(), 0, next());
    // The origin is fixed at birth, so live sparks do not follow a moving object. At a startSpeed
    // of 2 a spark rises at 2 and drifts at most 1 along x and along z.
    sparks_.push_back(
        {object().transform().position(), (glm::vec3(0, 1, 0) + sideways) * startSpeed, clock_});
}

void ParticleEffect::describe(ComponentRegistry& registry) {
    registry.describe<ParticleEffect>("ParticleEffect")
        .field("emissionRate", &ParticleEffect::emissionRate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("playOnStart", &ParticleEffect::playOnStart)
        .state("playing", &ParticleEffect::playing)
        .state("particleCount", &ParticleEffect::particleCount);
}

}  // namespace gc
