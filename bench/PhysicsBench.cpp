#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBoom.h"
#include "platform/character/HeroController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectLookup.h"
#include "platform/vehicles/TrafficCar.h"

namespace {

// The gameplay scene as the game opens it, at a level, from a fresh data folder.
class MainScene {
  public:
    explicit MainScene(int level)
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("grapple-city-physics-bench-" + std::to_string(level))) {
        gc::Options options;
        options.headless = true;
        options.scene = "main";
        options.level = level;
        options.dataDir = dataDir_;
        options.content = GC_CONTENT_DIR;
        std::string error;
        ok_ = gc::startGame(options, session_, &error);
        error_ = error;
    }
    ~MainScene() {
        session_.engine.reset();
        std::filesystem::remove_all(dataDir_);
    }
    bool ok(benchmark::State& state) const {
        if (!ok_)
            state.SkipWithError(error_.c_str());
        return ok_;
    }
    gc::Engine& engine() { return *session_.engine; }
    gc::PhysicsWorld& world() { return *gc::PhysicsWorld::of(engine().scene()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gc::InputState::current().beginFrame();
            engine().frame(gc::Time::kPhysicsStep);
        }
    }
    // Every object of every level's list, as if all ten were being played at once.
    void activateEveryLevel() {
        const gc::ComponentRegistry& registry = gc::ComponentRegistry::instance();
        const gc::TypeInfo* type = registry.find("gameMgr");
        const gc::Checked<gc::SceneObject*> holder = gc::ObjectLookup::find("@gameMgr");
        gc::Component* manager = holder ? type->find(*holder.value()) : nullptr;
        if (!manager)
            return;
        void* self = type->self(*manager);
        for (int level = 1; level <= 10; ++level) {
            const gc::FieldInfo* list = type->field("level_" + std::to_string(level) + "_Objects");
            for (std::size_t i = 0; list && i < list->length(self); ++i)
                if (gc::SceneObject* o = list->target(self, i))
                    o->setActive(true);
        }
    }
    void startLevel() {
        const gc::Checked<gc::SceneObject*> holder = gc::ObjectLookup::find("@gameMgr");
        const gc::TypeInfo* type = gc::ComponentRegistry::instance().find("gameMgr");
        if (holder)
            type->operation("enableLevelObjects")->invoke(*type->find(*holder.value()), {});
    }

  private:
    std::filesystem::path dataDir_;
    gc::GameSession session_;
    bool ok_ = false;
    std::string error_;
};

// Arg 0: settled, as a level stands between moves (bodies at rest fall asleep). Arg 1: every
// body woken before each step, as if all of them were moving at once.
void BM_PhysicsStepOfMainWithEveryLevelActive(benchmark::State& state) {
    const bool wakeAll = state.range(0) == 1;
    MainScene main(1);
    if (!main.ok(state))
        return;
    main.activateEveryLevel();
    main.frames(250);  // past the settling of parked vehicles
    gc::PhysicsWorld& world = main.world();
    auto& all = world.bulletWorld().getCollisionObjectArray();
    for (auto _ : state) {
        if (wakeAll)
            for (int i = 0; i < all.size(); ++i)
                if (!all[i]->isStaticObject())
                    all[i]->activate(true);
        world.step(gc::Time::kPhysicsStep);
        world.reportContacts();
    }
    const auto& objects = world.bulletWorld().getCollisionObjectArray();
    state.counters["collision_objects"] = objects.size();
    int awake = 0;
    for (int i = 0; i < objects.size(); ++i)
        awake += objects[i]->isActive() && !objects[i]->isStaticObject();
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_PhysicsStepOfMainWithEveryLevelActive)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The rope's ray: from the hero's camera along its view, as far as the rope reaches.
void BM_RayCastAcrossMain(benchmark::State& state) {
    MainScene main(1);
    if (!main.ok(state))
        return;
    main.activateEveryLevel();
    main.frames(2);
    const gc::Camera* camera = gc::Camera::active();
    const glm::vec3 from = camera ? camera->position() : glm::vec3(0, 1.7f, 0);
    const glm::vec3 along = camera ? camera->forward() : glm::vec3(0, 0, 1);
    gc::PhysicsWorld& world = main.world();
    int hits = 0;
    for (auto _ : state) {
        const auto hit = world.rayCast(from, along, 1000);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hits > 0;
}
BENCHMARK(BM_RayCastAcrossMain)->Unit(benchmark::kMicrosecond);

// What the hero's camera sweeps in a frame while it turns: out from the head to the shoulder,
// then back to where the view would be, with the hero's back to a wall so that the swept ball
// meets it, the view turning a degree a frame. Two sweeps make one frame's cost.
void BM_CameraSweepsAFrame(benchmark::State& state) {
    MainScene main(1);
    if (!main.ok(state))
        return;
    main.activateEveryLevel();
    main.frames(2);
    const glm::vec3 head(10.4f, 2.3f, 20);  // a hand's width from a building's face at x = 11
    const gc::CameraBoom::Settings settings{0.25f, 6, ~(1 << 8)};
    gc::CameraBoom shoulder, boom;
    float yaw = 0;
    int blocked = 0;
    for (auto _ : state) {
        const float y = glm::radians(yaw);
        const glm::vec3 forward(std::sin(y), 0, std::cos(y));
        const glm::vec3 right(std::cos(y), 0, -std::sin(y));
        const glm::vec3 pivot =
            shoulder.hold(head, head + right * 1.3f, nullptr, gc::Time::kPhysicsStep, settings);
        const glm::vec3 at =
            boom.hold(pivot, pivot - forward * 5.5f, nullptr, gc::Time::kPhysicsStep, settings);
        blocked += glm::distance(at, pivot) < 5.4f;
        benchmark::DoNotOptimize(at);
        yaw = std::fmod(yaw + 1, 360.0f);
    }
    state.counters["blocked_share"] =
        benchmark::Counter(blocked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CameraSweepsAFrame)->Unit(benchmark::kMicrosecond);

// A bare Bullet world holding copies of the scene's bodies and colliders, with the same
// shapes, places, masses and activation states, set up as Bullet is by default (fixed
// objects don't meet each other) except that, like the game's world, it redoes the bounds of
// awake objects only. It casts the hero's ground ray after each step as the game does, and
// nothing else of the game is around it. The game's vehicles' wheels are left out (their
// chassis are copied as bodies): parked, the chassis sleep and the wheels do nothing.
// The kinematic bodies that code leads (the traffic's cars) are led the same way in both: the
// game's moves are recorded as it plays and replayed onto the copies, one pose a step, as a
// bare Bullet program would set them, bounds redone, so their moving costs Bullet the same on
// both sides. A car's body comes and goes as it nears and leaves the player, and so does its
// copy: both worlds hold the same bodies at every step.
// The copies have shapes of their own: the game frees a body's shapes when it switches the body
// off, and a traffic car's is switched off and on as it comes and goes.
class BareWorld {
  public:
    struct Pose {
        btTransform at;
        bool inWorld;
    };
    // led: the traffic's cars, with a body now or not; one that gains a body later gets its copy
    // then, and the copy comes and goes from the bare world as the body does from the game's.
    BareWorld(btDiscreteDynamicsWorld& from, const std::vector<gc::TrafficCar*>& led,
              const btCollisionObject* hero, float groundRay)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          groundRay_(groundRay) {
        world_.setGravity(from.getGravity());
        world_.setForceUpdateAllAabbs(false);
        const auto& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& o = *objects[i];
            if (const btRigidBody* b = btRigidBody::upcast(&o)) {
                auto copy = copyOf(*b);
                world_.addRigidBody(copy.get());
                copy->forceActivationState(b->getActivationState());
                if (&o == hero)
                    hero_ = copy.get();
                const auto* link = static_cast<const gc::PhysicsLink*>(o.getUserPointer());
                if (b->isKinematicObject() && link && link->body)
                    led_.push_back({link->body, std::move(copy), true});
                else
                    objects_.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(copyOf(*o.getCollisionShape()));
                copy->setWorldTransform(o.getWorldTransform());
                copy->setCollisionFlags(o.getCollisionFlags());
                copy->forceActivationState(o.getActivationState());
                world_.addCollisionObject(
                    copy.get(), btBroadphaseProxy::StaticFilter,
                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                objects_.push_back(std::move(copy));
            }
        }
        for (const gc::TrafficCar* car : led) {
            const auto* body = car->object().getComponent<gc::RigidBody>();
            if (body && std::none_of(led_.begin(), led_.end(),
                                     [&](const Led& l) { return l.source == body; }))
                led_.push_back({body, nullptr, false});
        }
    }
    ~BareWorld() {
        for (auto& o : objects_)
            world_.removeCollisionObject(o.get());
        for (Led& l : led_)
            if (l.inWorld)
                world_.removeRigidBody(l.copy.get());
    }
    // Empty when every shape of the scene could be copied.
    const std::string& fault() const { return fault_; }
    // Where the game's led bodies stand now and whether they are in its world, to be replayed
    // later. A body seen for the first time gets its copy here, outside the bare side's time.
    void record(std::vector<Pose>& into) {
        for (Led& l : led_) {
            const btRigidBody* body = l.source->enabled() ? l.source->bulletBody() : nullptr;
            if (body && !l.copy)
                l.copy = copyOf(*body);
            into.push_back(
                {body ? body->getWorldTransform() : btTransform::getIdentity(), body != nullptr});
        }
    }
    std::size_t ledCount() const { return led_.size(); }
    // One step; with poses (ledCount() of them, as recorded), the led bodies are put there first.
    void step(const Pose* poses = nullptr) {
        for (std::size_t i = 0; poses && i < led_.size(); ++i)
            lead(led_[i], poses[i]);
        world_.stepSimulation(gc::Time::kPhysicsStep, 0);
        if (hero_)
            castGroundRay();
    }
    btDiscreteDynamicsWorld& world() { return world_; }

  private:
    struct Led {
        const gc::RigidBody* source;
        std::unique_ptr<btRigidBody> copy;
        bool inWorld;
    };

    void lead(Led& l, const Pose& pose) {
        if (pose.inWorld != l.inWorld) {
            l.inWorld = pose.inWorld;
            if (!pose.inWorld) {
                world_.removeRigidBody(l.copy.get());
                return;
            }
            l.copy->setWorldTransform(pose.at);
            world_.addRigidBody(l.copy.get());
            // As the game's body is when it is made.
            l.copy->forceActivationState(ACTIVE_TAG);
            return;
        }
        if (pose.inWorld && !(pose.at == l.copy->getWorldTransform())) {
            l.copy->setWorldTransform(pose.at);
            // Asleep, as the game's are: Bullet redoes the bounds of awake objects only.
            world_.updateSingleAabb(l.copy.get());
        }
    }

    std::unique_ptr<btRigidBody> copyOf(const btRigidBody& b) {
        const float mass = b.getInvMass() > 0 ? 1 / b.getInvMass() : 0;
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, copyOf(*b.getCollisionShape()),
                                                      inertia);
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setWorldTransform(b.getWorldTransform());
        copy->setCollisionFlags(b.getCollisionFlags());
        copy->setLinearVelocity(b.getLinearVelocity());
        copy->setAngularFactor(b.getAngularFactor());
        copy->setDamping(b.getLinearDamping(), b.getAngularDamping());
        return copy;
    }

    // The kinds of shape the game's colliders make.
    btCollisionShape* copyOf(const btCollisionShape& shape) {
        std::unique_ptr<btCollisionShape> copy;
        if (const auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
            copy = std::make_unique<btBoxShape>(box->getHalfExtentsWithMargin());
        } else if (const auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
            copy = std::make_unique<btSphereShape>(sphere->getRadius());
        } else if (const auto* capsule = dynamic_cast<const btCapsuleShape*>(&shape)) {
            copy = std::make_unique<btCapsuleShape>(capsule->getRadius(),
                                                    2 * capsule->getHalfHeight());
        } else if (const auto* compound = dynamic_cast<const btCompoundShape*>(&shape)) {
            auto parts = std::make_unique<btCompoundShape>();
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                parts->addChildShape(compound->getChildTransform(i),
                                     copyOf(*compound->getChildShape(i)));
            copy = std::move(parts);
        } else {
            fault_ = std::string("no copy for a shape of kind ") + shape.getName();
            copy = std::make_unique<btSphereShape>(0.1f);
        }
        copy->setMargin(shape.getMargin());
        shapes_.push_back(std::move(copy));
        return shapes_.back().get();
    }

    // From a little above the feet down past them, skipping the hero itself.
    void castGroundRay() {
        struct NotHero : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != hero &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
            const void* hero = nullptr;
        };
        const float lift = 0.1f;
        const btVector3 from = hero_->getWorldTransform().getOrigin() + btVector3(0, lift, 0);
        const btVector3 to = from - btVector3(0, lift + groundRay_, 0);
        NotHero ray(from, to);
        ray.hero = hero_;
        // The exact test against boxes, as the game's rays take it.
        ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(from, to, ray);
        benchmark::DoNotOptimize(ray.hasHit());
    }

    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // outlives the world's objects
    std::string fault_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<Led> led_;
    const btRigidBody* hero_ = nullptr;
    float groundRay_;
};

int awakeBodies(btDiscreteDynamicsWorld& world) {
    int awake = 0;
    const auto& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        awake += objects[i]->isActive() && !objects[i]->isStaticObject();
    return awake;
}

// Level 10 played: a whole headless frame holding one physics step (a frame as long as the
// step, so both sides simulate the same time), against the bare world's step in the same run.
// The counter "frame_over_bare_step" is the ratio.
void BM_Level10FrameAgainstBareBullet(benchmark::State& state) {
    MainScene main(10);
    if (!main.ok(state))
        return;
    main.frames(2);
    main.startLevel();
    main.frames(200);
    gc::SceneObject* hero = main.engine().findWithTag("Player");
    gc::HeroController* controller = hero ? hero->getComponent<gc::HeroController>() : nullptr;
    gc::RigidBody* heroBody = hero ? hero->getComponent<gc::RigidBody>() : nullptr;
    if (!controller || !heroBody || !heroBody->bulletBody()) {
        state.SkipWithError("level 10 has no hero on a body");
        return;
    }
    BareWorld bare(main.world().bulletWorld(), main.engine().componentsOf<gc::TrafficCar>(),
                   heroBody->bulletBody(), controller->groundDistance);
    if (!bare.fault().empty()) {
        state.SkipWithError(bare.fault().c_str());
        return;
    }
    for (int i = 0; i < 200; ++i)
        bare.step();  // the same settling as the scene had

    constexpr int kRounds = 2000;
    double frameSeconds = 0;
    double stepSeconds = 0;
    double bareSeconds = 0;
    gc::PhysicsWorld& world = main.world();
    std::vector<BareWorld::Pose> poses;
    poses.reserve(bare.ledCount() * kRounds);
    for (auto _ : state) {
        poses.clear();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) {
            main.frames(1);
            bare.record(poses);
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) {
            world.step(gc::Time::kPhysicsStep);
            world.reportContacts();
        }
        const auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
            bare.step(poses.data() + i * bare.ledCount());
        const auto t3 = std::chrono::steady_clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        bareSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double rounds = static_cast<double>(state.iterations()) * kRounds;
    state.counters["frame_us"] = frameSeconds / rounds * 1e6;
    // The physics stage alone, contacts included: what of the frame is ours around Bullet.
    state.counters["physics_step_us"] = stepSeconds / rounds * 1e6;
    state.counters["bare_step_us"] = bareSeconds / rounds * 1e6;
    state.counters["frame_over_bare_step"] = frameSeconds / bareSeconds;
    // Like with like: as many bodies awake on both sides.
    state.counters["awake_bodies"] = awakeBodies(world.bulletWorld());
    state.counters["bare_awake_bodies"] = awakeBodies(bare.world());
    state.counters["led_bodies"] = static_cast<double>(bare.ledCount());
}
// The machine's speed wanders from run to run, so each figure comes as the min, median and
// max of many runs: read the ratio's median, not a single run.
double smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double largest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}
BENCHMARK(BM_Level10FrameAgainstBareBullet)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(21)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true);

}  // namespace
