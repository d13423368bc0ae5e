#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/RigidBody.h"

namespace gc {

namespace {

const PhysicsLink* linkOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const PhysicsLink*>(o->getUserPointer());
}

// Layers first, then what can meet at all: something must move, triggers don't meet
// triggers, a body doesn't meet what rides on it, and one that meets moving ones only meets
// no fixed collider or other kinematic body.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsLink* a = linkOf(p0);
        const PhysicsLink* b = linkOf(p1);
        if (!a || !b)
            return true;
        if (a->trigger && b->trigger)
            return false;
        if (!a->body && !b->body)
            return false;
        const auto moving = [](const PhysicsLink* l) {
            return l->trigger || (l->body && !l->body->isKinematic());
        };
        if ((a->meetsMovingOnly && !moving(b)) || (b->meetsMovingOnly && !moving(a)))
            return false;
        return a->body != b->body;
    }
};

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidRay(const btVector3& from, const btVector3& to, const SceneObject* passing,
             bool bodiesOnly)
        : ClosestRayResultCallback(from, to), passing_(passing), bodiesOnly_(bodiesOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy))
            return false;
        const PhysicsLink* link = linkOf(proxy);
        return link && !link->trigger && (!passing_ || link->object != passing_) &&
               (!bodiesOnly_ || (link->body && !link->meetsMovingOnly));
    }

  private:
    const SceneObject* passing_;
    bool bodiesOnly_;
};

class SolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SolidSweep(const btVector3& from, const btVector3& to, const SceneObject* passing)
        : ClosestConvexResultCallback(from, to), passing_(passing) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        const PhysicsLink* link = linkOf(proxy);
        return link && !link->trigger && (!passing_ || link->object != passing_);
    }
    // Bullet meets what the ball overlaps at the start at once; that would hold a camera or
    // a flyer inside a wall it has got into, rather than let it out.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

  private:
    const SceneObject* passing_;
};

class SolidAround : public btCollisionWorld::ContactResultCallback {
  public:
    explicit SolidAround(const SceneObject* passing) : passing_(passing) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsLink* link = linkOf(proxy);
        return link && !link->trigger && link->object != passing_;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (!found)
            found = static_cast<const PhysicsLink*>(other->getUserPointer())->object;
        return 0;
    }

    const btCollisionObject* probe = nullptr;
    SceneObject* found = nullptr;

  private:
    const SceneObject* passing_;
};

// Tells the contact tracker of each manifold Bullet lets go, so that a pair which loses its
// last one ends even when nothing near it is awake any more.
class ReleasingDispatcher : public btCollisionDispatcher {
  public:
    ReleasingDispatcher(btCollisionConfiguration* configuration, ContactTracker& contacts)
        : btCollisionDispatcher(configuration), contacts_(contacts) {}
    void releaseManifold(btPersistentManifold* manifold) override {
        contacts_.lost(*manifold);
        btCollisionDispatcher::releaseManifold(manifold);
    }

  private:
    ContactTracker& contacts_;
};

// Most pairs in a level rest, both sides asleep or fixed, and Bullet would meet nothing in
// them: they are let go before its own checks, which cost a call more at every pair.
void meetPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
              const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->isActive() || b->isActive())
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Kept long enough for a cast checked at every frame; one checked less often is cast again.
constexpr std::uint64_t kKeptChanges = 4;
// Bounds of what moved are grown by this much against rounding.
constexpr float kBoundsPad = 0.01f;

bool segmentMeetsBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& min,
                     const glm::vec3& max) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis];
        const float along = to[axis] - start;
        if (along == 0) {
            if (start < min[axis] || start > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - start) / along;
        float t1 = (max[axis] - start) / along;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

int groupOf(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<ReleasingDispatcher>(configuration_.get(), contacts_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&meetPair);
    // Bounds of what doesn't move are updated when it is moved, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // What is still here outlives the scene (kept across loads): it leaves physics quietly.
    contacts_.silence();
    closing_ = true;
    for (RigidBody* b : std::vector<RigidBody*>(bodies_))
        remove(*b);
    for (Collider* c : std::vector<Collider*>(standalone_))
        remove(*c);
}

PhysicsWorld& PhysicsWorld::current() {
    Scene& scene = Engine::current().scene();
    if (PhysicsWorld* world = of(scene))
        return *world;
    auto world = std::make_unique<PhysicsWorld>();
    PhysicsWorld& ref = *world;
    scene.setPhysics(std::move(world));
    return ref;
}

PhysicsWorld* PhysicsWorld::of(const Scene& scene) {
    return static_cast<PhysicsWorld*>(scene.physics());
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(world_->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    world_->setGravity(toBullet(gravity));
    for (RigidBody* b : bodies_)
        b->applySettings();
}

std::optional<RayHit> PhysicsWorld::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            const SceneObject* passing) const {
    return castRay(origin, direction, maxDistance, layerMask, passing, false);
}

std::optional<RayHit> PhysicsWorld::bodyRayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance,
                                                const SceneObject* passing) const {
    return castRay(origin, direction, maxDistance, kAllLayers, passing, true);
}

std::optional<RayHit> PhysicsWorld::castRay(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            const SceneObject* passing, bool bodiesOnly) const {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0))
        return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    SolidRay ray(toBullet(origin), toBullet(end), passing, bodiesOnly);
    // Bullet's default test against a box is approximate, and over a box as wide as the
    // ground it can miss a ray that starts a hand's width above it.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    ray.m_collisionFilterGroup = kAllLayers;
    ray.m_collisionFilterMask = layerMask;
    world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit())
        return std::nullopt;
    RayHit hit;
    hit.point = toGlm(ray.m_hitPointWorld);
    hit.normal = toGlm(ray.m_hitNormalWorld);
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.object = static_cast<const PhysicsLink*>(ray.m_collisionObject->getUserPointer())->object;
    return hit;
}

std::optional<RayHit> PhysicsWorld::sphereCast(const glm::vec3& origin, const glm::vec3& direction,
                                               float radius, float maxDistance, int layerMask,
                                               const SceneObject* passing) const {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || !(radius > 0))
        return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    const btSphereShape ball(radius);
    const btTransform from(btQuaternion::getIdentity(), toBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), toBullet(end));
    SolidSweep sweep(from.getOrigin(), to.getOrigin(), passing);
    sweep.m_collisionFilterGroup = kAllLayers;
    sweep.m_collisionFilterMask = layerMask;
    world_->convexSweepTest(&ball, from, to, sweep);
    if (!sweep.hasHit())
        return std::nullopt;
    RayHit hit;
    hit.point = toGlm(sweep.m_hitPointWorld);
    hit.normal = toGlm(sweep.m_hitNormalWorld);
    hit.distance = sweep.m_closestHitFraction * maxDistance;
    hit.object =
        static_cast<const PhysicsLink*>(sweep.m_hitCollisionObject->getUserPointer())->object;
    return hit;
}

SceneObject* PhysicsWorld::solidAround(const glm::vec3& point, const SceneObject* passing) const {
    btSphereShape speck(0.01f);
    btCollisionObject probe;
    probe.setCollisionShape(&speck);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(point)));
    SolidAround around(passing);
    around.probe = &probe;
    world_->contactTest(&probe, around);
    return around.found;
}

void PhysicsWorld::step(float seconds) {
    ++steps_;
    stepping_ = true;
    followMovedObjects();
    // No substeps: exactly one step of the engine's fixed length. The bodies it moves put
    // their objects where they went.
    world_->stepSimulation(seconds, 0);
    stepping_ = false;
    if (lastAwake_ == steps_)
        noteChangesOfStep();
    // Fixed colliders sleep between moves, as Bullet's fixed bodies do: a pair of one and a
    // sleeping body is not looked at again until one of them moves, and keeps its contacts.
    for (Collider* c : woken_)
        c->standalone_->setActivationState(ISLAND_SLEEPING);
    woken_.clear();
}

void PhysicsWorld::markAwake(PhysicsLink& link) {
    // Triggers stop no cast. Outside a step only joining marks one, which changes everything.
    if (stepping_ && link.collisionObject && link.awakeAt != steps_ && !link.trigger)
        awakeInStep_.push_back(&link);
    link.awakeAt = lastAwake_ = steps_;
}

void PhysicsWorld::noteChangesOfStep() {
    ++changes_;
    // Where each was before and where it is now: a cast sees nothing in between.
    for (PhysicsLink* link : awakeInStep_) {
        const btCollisionObject& o = *link->collisionObject;
        btVector3 min, max;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
        const glm::vec3 nowMin = toGlm(min);
        const glm::vec3 nowMax = toGlm(max);
        recentChanges_.push_back({changes_, glm::min(link->noticedMin, nowMin),
                                  glm::max(link->noticedMax, nowMax),
                                  o.getBroadphaseHandle()->m_collisionFilterGroup, link->object});
        link->noticedMin = nowMin;
        link->noticedMax = nowMax;
    }
    awakeInStep_.clear();
    if (changes_ < kKeptChanges)
        return;
    keptFrom_ = std::max(keptFrom_, changes_ - kKeptChanges + 1);
    const auto kept = std::find_if(recentChanges_.begin(), recentChanges_.end(),
                                   [&](const Change& c) { return c.at >= keptFrom_; });
    recentChanges_.erase(recentChanges_.begin(), kept);
}

void PhysicsWorld::noteEverythingChanged() {
    ++changes_;
    keptFrom_ = changes_ + 1;
    recentChanges_.clear();
}

bool PhysicsWorld::unchangedAlong(CastWay& way) const {
    if (way.changes == changes_)
        return true;
    if (way.changes > changes_ || way.changes + 1 < keptFrom_)
        return false;
    const glm::vec3 pad(way.radius + kBoundsPad);
    for (auto c = recentChanges_.rbegin(); c != recentChanges_.rend() && c->at > way.changes; ++c)
        if ((c->group & way.layerMask) && c->object != way.passing &&
            segmentMeetsBox(way.from, way.to, c->min - pad, c->max + pad))
            return false;
    way.changes = changes_;
    return true;
}

CastWay PhysicsWorld::wayOf(const glm::vec3& origin, const glm::vec3& direction, float reached,
                            float radius, int layerMask, const SceneObject* passing) const {
    const float length = glm::length(direction);
    const glm::vec3 to = length > 0 ? origin + direction / length * reached : origin;
    return {origin, to, radius, layerMask, passing, changes_};
}

void PhysicsWorld::followLater(RigidBody& body) {
    if (!std::exchange(body.followPending_, true))
        movedBodies_.push_back(&body);
}

void PhysicsWorld::followLater(Collider& collider) {
    if (!std::exchange(collider.followPending_, true))
        movedColliders_.push_back(&collider);
}

void PhysicsWorld::followMovedObjects() {
    for (RigidBody* b : movedBodies_) {
        b->followPending_ = false;
        b->followObject();
    }
    movedBodies_.clear();
    for (Collider* c : movedColliders_) {
        c->followPending_ = false;
        c->followObject(*this);
    }
    movedColliders_.clear();
}

void PhysicsWorld::reportContacts() {
    // A body falls asleep during a step, after Bullet worked out its contacts: the step
    // before counts too.
    const bool stillness = lastAwake_ + 1 < steps_;
    contacts_.update(*dispatcher_, steps_, stillness);
}

void PhysicsWorld::closing() {
    closing_ = true;
    contacts_.silence();
}

void PhysicsWorld::addObject(btCollisionObject& object, int layer) {
    noteEverythingChanged();
    if (auto* body = btRigidBody::upcast(&object))
        world_->addRigidBody(body, groupOf(layer), kAllLayers);
    else
        world_->addCollisionObject(&object, groupOf(layer), kAllLayers);
    auto* link = static_cast<PhysicsLink*>(object.getUserPointer());
    link->collisionObject = &object;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    link->noticedMin = toGlm(min);
    link->noticedMax = toGlm(max);
}

void PhysicsWorld::removeObject(btCollisionObject& object) {
    noteEverythingChanged();
    if (stepping_)
        std::erase(awakeInStep_, static_cast<PhysicsLink*>(object.getUserPointer()));
    if (auto* body = btRigidBody::upcast(&object))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&object);
}

void PhysicsWorld::updateBounds(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
}

namespace {

// The enabled body a collider on `o` becomes part of: the nearest one on it or above it.
// A disabled body stops the search: what lies below it stands on its own.
RigidBody* carrierOf(SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent())
        if (RigidBody* b = p->getComponent<RigidBody>())
            return b->activeAndEnabled() && b->bulletBody() ? b : nullptr;
    return nullptr;
}

void collidersBelow(SceneObject& o, RigidBody& body, std::vector<Collider*>& out) {
    if (&o != &body.object() && o.getComponent<RigidBody>())
        return;  // another body takes what lies below it
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()))
            out.push_back(collider);
    for (const auto& ch : o.children())
        collidersBelow(*ch, body, out);
}

}  // namespace

void PhysicsWorld::add(Collider& c) {
    if (!accepting() || c.world_)
        return;
    c.world_ = this;
    c.shape_ = c.makeShape(c.worldScale());
    RigidBody* carrier = carrierOf(c.object());
    if (carrier && !c.isTrigger) {
        noteEverythingChanged();  // the body's shape grows
        carrier->addCollider(c);
        return;
    }
    c.link_ = PhysicsLink{&c.object(), carrier, c.isTrigger, nextLinkId()};
    c.standalone_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.standalone_;
    o.setCollisionShape(c.shape_.get());
    o.setUserPointer(&c.link_);
    int flags = o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    c.followObject(*this);
    addObject(o, c.object().layer());
    c.standaloneAt_ = standalone_.size();
    standalone_.push_back(&c);
    c.object().transform().addWatcher(c);
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this)
        return;
    c.world_ = nullptr;
    if (RigidBody* b = std::exchange(c.body_, nullptr)) {
        noteEverythingChanged();
        b->removeCollider(c);
        c.shape_.reset();
        // A body left without a shape touches nothing from now; with shapes left, the
        // next step tells which pairs still touch.
        if (b->colliders_.empty())
            contacts_.forget(b->link_.id);
        return;
    }
    // The last takes its place: a scene's thousands of fixed colliders leave one by one.
    Collider* last = standalone_.back();
    standalone_[c.standaloneAt_] = last;
    last->standaloneAt_ = c.standaloneAt_;
    standalone_.pop_back();
    c.object().transform().removeWatcher(c);
    if (std::exchange(c.followPending_, false))
        std::erase(movedColliders_, &c);
    std::erase(woken_, &c);
    // Taken out before anyone is told, so that a call may enable it again.
    std::unique_ptr<btCollisionObject> object = std::move(c.standalone_);
    std::unique_ptr<btCollisionShape> shape = std::move(c.shape_);
    if (object) {
        removeObject(*object);
        contacts_.forget(c.link_.id);
    }
}

void PhysicsWorld::add(RigidBody& b) {
    if (!accepting() || b.world_)
        return;
    b.create(*this);
    bodies_.push_back(&b);
    std::vector<Collider*> below;
    collidersBelow(b.object(), b, below);
    for (Collider* c : below) {
        if (c->world_ != this || c->body_ == &b)
            continue;
        if (c->isTrigger) {
            c->link_.body = &b;  // rides on the body from now on
        } else {
            remove(*c);
            add(*c);
        }
    }
}

void PhysicsWorld::remove(RigidBody& b) {
    if (b.world_ != this)
        return;
    std::erase(bodies_, &b);
    b.object().transform().removeWatcher(b);
    if (std::exchange(b.followPending_, false))
        std::erase(movedBodies_, &b);
    removeObject(*b.body_);
    std::unique_ptr<btRigidBody> body = std::move(b.body_);
    std::unique_ptr<btCompoundShape> shape = std::move(b.shape_);
    b.world_ = nullptr;
    // Its colliders stand on their own again, where they still count.
    const std::vector<Collider*> parts = std::exchange(b.colliders_, {});
    for (Collider* c : parts) {
        c->body_ = nullptr;
        c->world_ = nullptr;
        c->shape_.reset();
        if (c->activeAndEnabled())
            add(*c);
    }
    for (Collider* c : standalone_)
        if (c->link_.body == &b)
            c->link_.body = nullptr;
    contacts_.forget(b.link_.id);
}

}  // namespace gc
