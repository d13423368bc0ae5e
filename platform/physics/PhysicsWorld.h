#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/PhysicsStage.h"
#include "platform/physics/CastWay.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/RayHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btPersistentManifold;

namespace gc {

class Collider;
class RigidBody;
class Scene;
class SceneObject;

// Every layer; an object on layer L is in collision group 1 << L.
constexpr int kAllLayers = -1;

// The dynamics world of one scene, stepped by the engine in fixed steps of scaled time.
// Bodies and colliders join it when they are enabled and leave when they are disabled,
// deactivated or destroyed.
class PhysicsWorld final : public PhysicsStage {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running scene, made when first asked for.
    static PhysicsWorld& current();
    static PhysicsWorld* of(const Scene& scene);

    // The nearest solid collider along the ray, within maxDistance, on a layer in layerMask,
    // passing through the body or collider of `passing` (what looks out from inside itself).
    // Triggers don't stop rays.
    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, int layerMask = kAllLayers,
                                  const SceneObject* passing = nullptr) const;
    // As rayCast, meeting only what is or rides on a body, and not one that meets moving ones
    // only (it is led, and what leads it knows where): fixed colliders, the city's thousands,
    // cost it no test.
    std::optional<RayHit> bodyRayCast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, const SceneObject* passing) const;
    // The nearest solid collider that a ball of `radius` meets when swept along the ray, as
    // rayCast. What the ball already overlaps where it starts is not met.
    std::optional<RayHit> sphereCast(const glm::vec3& origin, const glm::vec3& direction,
                                     float radius, float maxDistance, int layerMask = kAllLayers,
                                     const SceneObject* passing = nullptr) const;

    // A solid collider that `point` lies inside, or on, other than those of `passing`'s body;
    // none when it is in the open.
    SceneObject* solidAround(const glm::vec3& point, const SceneObject* passing = nullptr) const;

    // Grows whenever what a ray or a sweep meets may have changed: a step in which anything
    // was awake or placed, or a collision object joining or leaving. While it stands, a cast
    // from the same place meets the same.
    std::uint64_t changes() const { return changes_; }
    // Nothing that changed since `way` was cast came near it (moving traffic elsewhere
    // leaves a camera's sweep as it was); if so the way is brought up to changes() and
    // keeps holding from there.
    bool unchangedAlong(CastWay& way) const;
    // The way of a cast from `origin` along `direction` that got `reached` far, as of now.
    CastWay wayOf(const glm::vec3& origin, const glm::vec3& direction, float reached, float radius,
                  int layerMask, const SceneObject* passing) const;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    std::size_t contactCount() const { return contacts_.openPairs(); }
    // For the platform's own packages (vehicles) that add actions to the world.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    void step(float seconds) override;
    void reportContacts() override;
    void closing() override;

  private:
    friend class Collider;
    friend class RigidBody;

    std::optional<RayHit> castRay(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, int layerMask, const SceneObject* passing,
                                  bool bodiesOnly) const;
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void addObject(btCollisionObject& object, int layer);
    void removeObject(btCollisionObject& object);
    void updateBounds(btCollisionObject& object);
    bool accepting() const { return !closing_; }
    std::uint64_t nextLinkId() { return ++linkCount_; }
    // It took part awake in the step under way or just taken.
    void markAwake(PhysicsLink& link);
    void noteChangesOfStep();
    void noteEverythingChanged();
    // Their objects moved: they follow before the next step.
    void followLater(RigidBody& body);
    void followLater(Collider& collider);
    void followMovedObjects();

    // Before the dispatcher, which tells it of the manifolds it lets go until the end.
    ContactTracker contacts_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> standalone_;
    std::vector<RigidBody*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    // Fixed colliders woken for the coming step, to be put back to sleep after it.
    std::vector<Collider*> woken_;
    std::uint64_t linkCount_ = 0;
    std::uint64_t steps_ = 0;
    std::uint64_t lastAwake_ = 0;  // the last step anything took part in awake
    std::uint64_t changes_ = 0;
    // What moved in the recent changes, to tell a cast nowhere near them that it still holds.
    struct Change {
        std::uint64_t at;
        glm::vec3 min, max;
        int group;
        const SceneObject* object;
    };
    std::vector<Change> recentChanges_;
    std::vector<PhysicsLink*> awakeInStep_;
    // Changes before this one are not kept; one that left no bounds (something joining or
    // leaving) moves it on.
    std::uint64_t keptFrom_ = 1;
    bool stepping_ = false;
    bool closing_ = false;
};

}  // namespace gc
