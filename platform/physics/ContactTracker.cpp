#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/PhysicsLink.h"

namespace gc {

namespace {

// A manifold keeps points a little outside the surfaces too; only these count as touching.
constexpr float kTouchingDistance = 0.001f;

bool touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= kTouchingDistance)
            return true;
    return false;
}

const PhysicsLink* linkOf(const btCollisionObject* o) {
    return static_cast<const PhysicsLink*>(o->getUserPointer());
}

// Awake in this step or the one before: a body that falls asleep in a step was still awake
// when Bullet worked out its contacts.
bool awakeIn(const btCollisionObject& o, const PhysicsLink& link, std::uint64_t step) {
    return o.isActive() || link.awakeAt + 1 >= step;
}

bool goingAway(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->destroyPending())
            return true;
    return false;
}

void tell(const Ref<SceneObject>& self, const Ref<SceneObject>& other, bool trigger, bool begins) {
    if (!self || !other || goingAway(*self))
        return;
    // Index loop: a call may add components.
    for (std::size_t i = 0; i < self->components().size(); ++i) {
        Component& c = *self->components()[i];
        if (!c.activeAndEnabled())
            continue;
        if (trigger && begins)
            c.triggerEnter(*other);
        else if (trigger)
            c.triggerExit(*other);
        else if (begins)
            c.collisionEnter(*other);
        else
            c.collisionExit(*other);
        if (!self || !other)
            return;
    }
}

}  // namespace

void ContactTracker::readManifolds(btDispatcher& dispatcher, std::uint64_t step) {
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *manifolds[i];
        const PhysicsLink* la = linkOf(m.getBody0());
        const PhysicsLink* lb = linkOf(m.getBody1());
        if (!la || !lb)
            continue;
        if (!awakeIn(*m.getBody0(), *la, step) && !awakeIn(*m.getBody1(), *lb, step))
            continue;
        if (lb->id < la->id)
            std::swap(la, lb);
        const Key key{la->id, lb->id};
        if (!touching(m)) {
            doubtful_.push_back(key);
            continue;
        }
        // A compound meets another object through several manifolds: one pair still.
        auto [it, inserted] = open_.try_emplace(key);
        if (inserted) {
            it->second = Pair{la->object, lb->object, la->trigger || lb->trigger, false, 0};
            begun_.push_back(key);
        }
        it->second.seen = step;
    }
}

void ContactTracker::update(btDispatcher& dispatcher, std::uint64_t step, bool stillness) {
    if (!stillness)
        readManifolds(dispatcher, step);
    // Ends first: stepping from one volume into the next ends with the second one's begin.
    // In the pairs' order, so that calls come in the same order from run to run.
    std::sort(doubtful_.begin(), doubtful_.end());
    doubtful_.erase(std::unique(doubtful_.begin(), doubtful_.end()), doubtful_.end());
    for (const Key& key : doubtful_) {
        const auto it = open_.find(key);
        if (it == open_.end() || it->second.seen == step)
            continue;
        queue(it->first, it->second, false);
        open_.erase(it);
    }
    // Cleared before any call: what a call lets go is looked at in the next update.
    doubtful_.clear();
    for (const Key& key : begun_)
        queue(key, open_.at(key), true);
    begun_.clear();
    dispatch();
}

void ContactTracker::lost(const btPersistentManifold& manifold) {
    const PhysicsLink* la = linkOf(manifold.getBody0());
    const PhysicsLink* lb = linkOf(manifold.getBody1());
    if (!la || !lb)
        return;
    if (lb->id < la->id)
        std::swap(la, lb);
    doubtful_.push_back(Key{la->id, lb->id});
}

void ContactTracker::forget(std::uint64_t leaving) {
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->first.first != leaving && it->first.second != leaving) {
            ++it;
            continue;
        }
        // A begin not yet told is simply withdrawn.
        if (it->second.announced)
            queue(it->first, it->second, false);
        it = open_.erase(it);
    }
    dispatch();
}

void ContactTracker::queue(const Key& key, const Pair& pair, bool begins) {
    if (!silent_)
        queue_.push_back(Event{key, pair.a, pair.b, pair.trigger, begins});
}

void ContactTracker::dispatch() {
    if (dispatching_)
        return;  // the round in progress takes the new events in turn
    dispatching_ = true;
    for (std::size_t i = 0; i < queue_.size() && !silent_; ++i) {
        const Event e = queue_[i];
        if (e.begins) {
            const auto it = open_.find(e.key);
            if (it == open_.end())
                continue;
            it->second.announced = true;
        }
        tell(e.a, e.b, e.trigger, e.begins);
        tell(e.b, e.a, e.trigger, e.begins);
    }
    queue_.clear();
    dispatching_ = false;
}

}  // namespace gc
