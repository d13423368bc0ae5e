#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class btDispatcher;
class btPersistentManifold;

namespace gc {

// The pairs of collision objects that touch, step by step. A pair begins on the first step
// its shapes really touch (a contact point at or inside the surface, not merely bounding
// boxes meeting) and ends on the first step they don't, or when either leaves the world.
// Each begin and end calls every enabled component of both objects once.
class ContactTracker {
  public:
    // After the world's step number `step`. Only manifolds with a side awake in it (or in the
    // step before) are read, none after a step of stillness: Bullet leaves the others as they were.
    void update(btDispatcher& dispatcher, std::uint64_t step, bool stillness);
    // Bullet let a manifold go: its pair is looked at in the next update.
    void lost(const btPersistentManifold& manifold);
    // Ends every open pair of a collision object that leaves the world.
    void forget(std::uint64_t leaving);
    // No calls from now on: the scene is being taken apart.
    void silence() { silent_ = true; }

    std::size_t openPairs() const { return open_.size(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // PhysicsLink ids, lower first
    struct Pair {
        Ref<SceneObject> a;
        Ref<SceneObject> b;
        bool trigger = false;
        bool announced = false;  // its begin has been told
        std::uint64_t seen = 0;
    };
    struct Event {
        Key key;
        Ref<SceneObject> a;
        Ref<SceneObject> b;
        bool trigger = false;
        bool begins = false;
    };

    // Pairs that touch are seen; those read apart become doubtful.
    void readManifolds(btDispatcher& dispatcher, std::uint64_t step);
    void queue(const Key& key, const Pair& pair, bool begins);
    // Calls run one event at a time, in order: a pair ended by a call is told after the
    // event in hand, so that both objects hear its begin before its end.
    void dispatch();

    std::map<Key, Pair> open_;
    std::vector<Key> begun_;
    // Pairs that may have ended: a manifold of theirs read apart, or let go.
    std::vector<Key> doubtful_;
    std::vector<Event> queue_;
    bool dispatching_ = false;
    bool silent_ = false;
};

}  // namespace gc
