#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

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

void ContactTracker::update(btDispatcher& dispatcher) {
    ++stepCount_;
    std::vector<Key> begun;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!touching(m))
            continue;
        const PhysicsLink* la = linkOf(m.getBody0());
        const PhysicsLink* lb = linkOf(m.getBody1());
        if (!la || !lb)
            continue;
        if (lb->id < la->id)
            std::swap(la, lb);
        // A compound meets another object through several manifolds: one pair still.
        auto [it, inserted] = open_.try_emplace(Key{la->id, lb->id});
        if (inserted) {
            it->second = Pair{la->object, lb->object, la->trigger || lb->trigger, false, 0};
            begun.push_back(it->first);
        }
        it->second.seen = stepCount_;
    }
    // Ends first: stepping from one volume into the next ends with the second one's begin.
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->second.seen == stepCount_) {
            ++it;
            continue;
        }
        queue(it->first, it->second, false);
        it = open_.erase(it);
    }
    for (const Key& key : begun)
        queue(key, open_.at(key), true);
    dispatch();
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
